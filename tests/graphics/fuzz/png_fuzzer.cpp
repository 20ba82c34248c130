#include "DecodeInput.h"
#include "graphics/PngImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return decodeInput<PngImage>(data, size, ".png");
}
