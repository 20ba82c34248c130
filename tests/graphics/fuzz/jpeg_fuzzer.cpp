#include "DecodeInput.h"
#include "graphics/JpegImage.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    return decodeInput<JpegImage>(data, size, ".jpg");
}
