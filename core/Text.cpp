/*
 * Each Text owns its buffer: copying and assigning duplicate the characters through copyString,
 * while truncate shortens them in place.
 */
#include "core/Text.h"

#include <cstring>

#include "core/StringCopy.h"

Text::Text(const char* s) : chars(copyString(s)) {}

// The base starts afresh instead of copying other's.
Text::Text(const Text& other) : RefCounted(), chars(copyString(other.chars.get())) {}

Text& Text::operator=(const Text& other) {
    if (this != &other) {
        assign(other.chars.get());
    }
    return *this;
}

bool Text::assign(const char* s) {
    // The copy is complete before the old buffer is freed, so s may point into this very string.
    chars = copyString(s);
    return true;
}

unsigned Text::length() const {
    return chars ? static_cast<unsigned>(std::strlen(chars.get())) : 0;
}

char Text::charAt(unsigned pos) const {
    return pos < length() ? chars[pos] : 0;
}

void Text::truncate(unsigned pos) {
    // A null string has length 0, so chars is not touched.
    if (pos < length()) {
        chars[pos] = 0;
    }
}

Text Text::concat(const Text& a, const char* b) {
    size_t la = a.length();
    size_t lb = b ? std::strlen(b) : 0;
    std::unique_ptr<char[]> joined(new char[la + lb + 1]);
    if (la) {
        std::memcpy(joined.get(), a.chars.get(), la);
    }
    if (lb) {
        std::memcpy(joined.get() + la, b, lb);
    }
    joined[la + lb] = 0;
    return Text(joined.get());
}

Text Text::concat(const Text& a, const Text& b) {
    return concat(a, b.chars.get());
}
