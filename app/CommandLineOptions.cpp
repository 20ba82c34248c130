#include "app/CommandLineOptions.h"

#include <cstring>

#include "app/Version.h"

namespace {

int isArgument(const char* argument, const char* name) {
    return argument && std::strcmp(argument, name) == 0;
}

}  // namespace

CommandLineOptions parseCommandLine(int argc, const char* const* argv) {
    CommandLineOptions options;
    for (int i = 1; i < argc && !isArgument(argv[i], "--"); ++i) {
        if (isArgument(argv[i], "--version")) {
            options.printVersion = 1;
        }
    }
    return options;
}

const char* versionLine() {
    return "trimarble " TRIMARBLE_VERSION;
}
