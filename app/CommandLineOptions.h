#pragma once

// What the command line asks of the program before any window opens. Only
// --version is understood yet; every other argument is left alone, and the
// game starts as it would without it.
struct CommandLineOptions {
    // 1 when the program should print versionLine() and exit.
    int printVersion = 0;
};

// Reads argv[1] to argv[argc - 1]; "--" ends the options.
CommandLineOptions parseCommandLine(int argc, const char* const* argv);

// "trimarble <version>", the version the build was configured with.
const char* versionLine();
