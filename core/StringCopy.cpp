/*
 * Duplicates C strings into heap buffers the caller owns.
 */
#include "core/StringCopy.h"

#include <cstring>

std::unique_ptr<char[]> copyString(const char* s) {
    if (!s) {
        return nullptr;
    }
    size_t length = std::strlen(s);
    std::unique_ptr<char[]> copy(new char[length + 1]);
    // The extra byte carries the terminating zero.
    std::memcpy(copy.get(), s, length + 1);
    return copy;
}
