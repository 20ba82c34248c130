#pragma once

#include <memory>

#include "core/RefCounted.h"

// An owned, zero-terminated byte string (used above all for file paths).
// Null strings are accepted everywhere and count as empty.
class Text : public RefCounted {
public:
    explicit Text(const char* s = nullptr);
    Text(const Text& other);
    Text& operator=(const Text& other);

    // Replaces the characters with a copy of s (or null); returns true.
    bool assign(const char* s);
    // The characters themselves; may be null.
    const char* c_str() const { return chars.get(); }
    // 0 when null.
    unsigned length() const;
    // The character at pos, or 0 when pos is at or past the end.
    char charAt(unsigned pos) const;
    // Ends the string at pos, when pos lies inside it.
    void truncate(unsigned pos);

    // a followed by b; never null (possibly empty).
    static Text concat(const Text& a, const Text& b);
    static Text concat(const Text& a, const char* b);

private:
    std::unique_ptr<char[]> chars;  // null: a null string
};
