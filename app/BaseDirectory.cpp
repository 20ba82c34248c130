/*
 * Takes the base directory from the executable's real path when the system gives it, otherwise
 * from the arguments the program was started with.
 */
#include "app/BaseDirectory.h"

#include <climits>

#include "core/CommandLine.h"
#include "platform/ExecutablePath.h"

void setBaseDirectoryFromExecutable(int argc, char** argv) {
    char realPath[PATH_MAX];
    char* arguments[] = {realPath, nullptr};
    if (executablePath(realPath, sizeof realPath)) {
        CommandLine::instance()->setBaseDirectory(1, arguments);
    } else {
        CommandLine::instance()->setBaseDirectory(argc, argv);
    }
}
