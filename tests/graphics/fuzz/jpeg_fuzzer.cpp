/*
 * Runs the JPEG decoder on fuzzer input saved as a file.
 */
#include "graphics/JpegImage_internal.h"
#include "tests/graphics/fuzz/DecodeInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return decodeInput<JpegImage>(data, size, ".jpg");
}
