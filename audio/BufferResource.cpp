/*
 * Copies from a buffer held in memory, and gives subclasses defaults to override.
 */
#include "audio/BufferResource_internal.h"

#include <cstring>

int BufferResource::read(void* dst, int len) {
    if (!buffer) {
        return 0;
    }
    // A len of 200 over 100 held bytes copies 100.
    int count = len < size ? len : size;
    if (count > 0) {
        std::memcpy(dst, buffer.get(), static_cast<size_t>(count));
    }
    return 1;
}

int BufferResource::probe(int, int, int) {
    return 0;
}

void* BufferResource::mixerHandle() {
    return nullptr;
}
