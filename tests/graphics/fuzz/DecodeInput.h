#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "graphics/Image.h"

// Writes one fuzzer input to a file with the given extension and decodes it
// through the file path the game uses, then touches every byte the image
// claims to hold, so the sanitizers see any overrun.
template <typename Decoder>
int decodeInput(const uint8_t* data, size_t size, const char* extension) {
    static const std::string path = "/tmp/trimarble-fuzz-" + std::to_string(getpid()) + extension;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return 0;
    }
    std::fwrite(data, 1, size, file);
    std::fclose(file);
    Decoder image(path.c_str());
    int width = 0;
    int height = 0;
    if (image.size(&width, &height)) {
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
