#pragma once

#include <string>

// What the command line asks of the program before any window opens.
struct CommandLineOptions {
    // The window scales a player may ask for with --scale.
    static constexpr int MinScale = 1;
    static constexpr int MaxScale = 8;

    // 1 when the program should print usageText() and exit with status 0.
    int printHelp = 0;
    // 1 when the program should print versionLine() and exit with status 0.
    int printVersion = 0;
    // Pixels per view unit asked for with --scale N or --scale=N; 0 when not
    // asked, and the window then suits the display.
    int scale = 0;
    // 1 after --fullscreen, 0 after --windowed; the last of the two counts.
    int fullscreen = 0;
    // 1 when --fullscreen or --windowed was given: then fullscreen overrides
    // the saved setting for this run.
    int fullscreenGiven = 0;
    // The file given with --record FILE: the game played is written there
    // when it ends. Empty when not asked.
    std::string recordPath;
    // The file given with --replay FILE: the recording in it is played back
    // at once, without the title. Empty when not asked.
    std::string replayPath;
    // 1 after --unpaced (only with --replay): frames as fast as they come.
    int unpaced = 0;
    // A match to start at once: --versus LEVEL against the computer at
    // level 1 to 5, or --two-players (0); -1 starts on the title.
    int versus = -1;
    // 1 after --time-attack: a time-attack game starts at once.
    int timeAttack = 0;
    // One line naming what was not understood (an unknown option, an
    // argument, a bad or missing value); empty when all was. The program
    // then prints it and the usage and exits with status 2, whatever else
    // was asked.
    std::string error;
};

// Reads argv[1] to argv[argc - 1]; "--" ends the options and what follows it
// is left alone. argv[0], the program's name, is never an option.
CommandLineOptions parseCommandLine(int argc, const char* const* argv);

// "trimarble <version>", the version the build was configured with.
const char* versionLine();

// The usage: the options and the keys, several lines ending in a newline.
const char* usageText();
