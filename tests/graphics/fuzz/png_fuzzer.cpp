/*
 * Runs the PNG decoder on fuzzer input saved as a file.
 */
#include "graphics/PngImage_internal.h"
#include "tests/graphics/fuzz/DecodeInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return decodeInput<PngImage>(data, size, ".png");
}
