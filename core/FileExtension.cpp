#include "core/FileExtension.h"

#include <cstring>

#include "core/StringCopy.h"

int hasExtension(const char* path, const char* extension) {
    if (!path || !extension) {
        return 0;
    }
    char* lowered = copyString(path);
    for (char* p = lowered; *p; ++p) {
        if (*p >= 'A' && *p <= 'Z') {
            *p = static_cast<char>(*p - 'A' + 'a');
        }
    }
    const char* found = std::strstr(lowered, extension);
    int matches = found && static_cast<size_t>(found - lowered) + std::strlen(extension) ==
                               std::strlen(lowered);
    delete[] lowered;
    return matches;
}
