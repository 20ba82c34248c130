#include "core/StringCopy.h"

#include <cstring>

char* copyString(const char* s) {
    if (!s) {
        return nullptr;
    }
    size_t length = std::strlen(s);
    char* copy = new char[length + 1];
    std::memcpy(copy, s, length + 1);
    return copy;
}
