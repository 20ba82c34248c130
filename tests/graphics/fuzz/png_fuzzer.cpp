#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "graphics/PngImage.h"

// Decodes one input through the file path the game uses.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::string path = "/tmp/trimarble-fuzz-" + std::to_string(getpid()) + ".png";
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    PngImage image(path.c_str());
    int width = 0;
    int height = 0;
    if (image.size(&width, &height)) {
        // Touch every byte the image claims to hold.
        const unsigned char* pixels = image.pixels();
        size_t length = static_cast<size_t>(width) * height * bytesPerPixel(image.format());
        unsigned sum = 0;
        for (size_t i = 0; i < length; ++i) {
            sum += pixels[i];
        }
        if (sum == 0xdeadbeef) {
            std::puts("");
        }
    }
    return 0;
}
