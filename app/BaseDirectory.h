#pragma once

// Sets the program's base directory (where data/ is looked for) from the real
// path of the running executable: argv[0] may be a bare name found on PATH or
// a link. Falls back to argv[0] when the system cannot tell.
void setBaseDirectoryFromExecutable(int argc, char** argv);
