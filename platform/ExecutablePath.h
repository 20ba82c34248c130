#pragma once

#include <cstddef>

// The full path of the running program, with every symbolic link resolved
// (so a link in a games directory leads to the real install). Writes it
// zero-terminated into buffer and answers 1; answers 0 when the system cannot
// tell or the buffer is too small.
int executablePath(char* buffer, size_t size);
