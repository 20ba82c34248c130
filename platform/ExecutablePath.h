#pragma once

#include <cstddef>

// The full path of the running program, with every symbolic link resolved
// (so a link in a games directory leads to the real install). Writes it
// zero-terminated into buffer and answers 1; answers 0 when the system cannot
// tell or the buffer is too small.
int executablePath(char* buffer, size_t size);

// Sets the program's base directory (where data/ is looked for) from the real
// path of the running executable: argv[0] may be a bare name found on PATH or
// a link. Falls back to argv[0] when the system cannot tell.
void setBaseDirectoryFromExecutable(int argc, char** argv);
