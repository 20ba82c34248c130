/*
 * Reads the /proc/self/exe link, refusing a result that fills size - 1 bytes, since readlink
 * truncates silently.
 */
#include "platform/ExecutablePath.h"

#include <unistd.h>

int executablePath(char* buffer, size_t size) {
    if (!buffer || size < 2) {
        return 0;
    }
    ssize_t length = readlink("/proc/self/exe", buffer, size - 1);
    if (length <= 0 || static_cast<size_t>(length) >= size - 1) {
        return 0;
    }
    buffer[length] = 0;
    return 1;
}
