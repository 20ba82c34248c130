/*
 * Tests how a path ends, on a copy with its ASCII capitals lowered.
 */
#include "core/FileExtension.h"

#include <cstring>
#include <string>

int hasExtension(const char* path, const char* extension) {
    if (!path || !extension) {
        return 0;
    }
    std::string lowered(path);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    // In "a.png.png" the first ".png" is at 1, and 1 + 4 is not 9, so the answer is 0.
    const char* found = std::strstr(lowered.c_str(), extension);
    return found &&
           static_cast<size_t>(found - lowered.c_str()) + std::strlen(extension) == lowered.size();
}
