/*
 * Turns the command line into a CommandLineOptions and holds the version and usage texts.
 * parseCommandLine walks the arguments once, and the first error ends the walk. Stray operands and
 * options that do not go together are judged only afterwards, since options may come in any order.
 * Each later check runs only while error is empty, so one message comes out, and it gets the
 * program's name in front at the end.
 */
#include "app/CommandLineOptions.h"

#include <cstring>

#include "app/Version.h"

namespace {

int isArgument(const char* argument, const char* name) {
    return argument && std::strcmp(argument, name) == 0;
}

// A whole number in plain decimal digits within the scales allowed; no sign,
// no spaces, no leading zero.
bool parseScale(const char* text, int* scale) {
    // The first digit rules out null, empty text, signs and leading zeros: "08" is refused
    // although 8 is allowed.
    if (!text || text[0] < '1' || text[0] > '9') {
        return false;
    }
    int value = 0;
    for (const char* c = text; *c; ++c) {
        // Testing value before it grows keeps a long number from overflowing: "123" stops at the
        // 3, when value is already 12.
        if (*c < '0' || *c > '9' || value > CommandLineOptions::MaxScale) {
            return false;
        }
        value = value * 10 + (*c - '0');
    }
    // Still needed for numbers that end before the test above sees them, such as 9 or 12. The
    // output is written only on success.
    if (value < CommandLineOptions::MinScale || value > CommandLineOptions::MaxScale) {
        return false;
    }
    *scale = value;
    return true;
}

std::string quoted(const char* text) {
    return std::string("'") + text + "'";
}

std::string badScale(const char* value) {
    // The range is written out here, in the missing-value message and in usageText; all three must
    // follow MinScale and MaxScale.
    return "--scale wants a whole number from 1 to 8, not " + quoted(value);
}

}  // namespace

CommandLineOptions parseCommandLine(int argc, const char* const* argv) {
    CommandLineOptions options;
    const char scaleEquals[] = "--scale=";
    // sizeof counts the terminating zero, so 1 comes off to leave the 8 characters to compare.
    const size_t scaleEqualsLength = sizeof scaleEquals - 1;
    std::string operands;
    int operandCount = 0;
    int optionsEnded = 0;
    for (int i = 1; i < argc && options.error.empty(); ++i) {
        // A null entry is read as empty text and so ends up among the operands as ''.
        const char* argument = argv[i] ? argv[i] : "";
        // A lone "-" is an operand. After "--" everything is one, so "-- --help" is reported as an
        // unexpected argument and prints no help.
        if (optionsEnded || (argument[0] != '-' || argument[1] == '\0')) {
            // The game takes no operands: each is named, so none is ignored.
            operands += (operands.empty() ? "" : " ") + quoted(argument);
            ++operandCount;
        } else if (isArgument(argument, "--")) {
            optionsEnded = 1;
        } else if (isArgument(argument, "--help")) {
            options.printHelp = 1;
        } else if (isArgument(argument, "--version")) {
            options.printVersion = 1;
        } else if (isArgument(argument, "--fullscreen")) {
            options.fullscreen = 1;
            options.fullscreenGiven = 1;
        } else if (isArgument(argument, "--windowed")) {
            // Both options write the same field, so "--fullscreen --windowed" ends windowed, with
            // fullscreenGiven still 1.
            options.fullscreen = 0;
            options.fullscreenGiven = 1;
        } else if (isArgument(argument, "--record") || isArgument(argument, "--replay")) {
            const bool record = isArgument(argument, "--record") != 0;
            std::string& path = record ? options.recordPath : options.replayPath;
            // An empty file name is refused because an empty path means the option was not given.
            // Any other text is taken as the file, even with a dash in front: "--record --replay"
            // records to a file named --replay.
            if (i + 1 >= argc || !argv[i + 1] || !argv[i + 1][0]) {
                options.error = std::string(argument) + " wants a file after it";
            } else if (!path.empty()) {
                options.error = std::string(argument) + " was given twice";
            } else {
                path = argv[i + 1];
            }
            // Steps over the value so that the loop does not read it as an argument of its own.
            ++i;
        } else if (isArgument(argument, "--unpaced")) {
            options.unpaced = 1;
        } else if (isArgument(argument, "--versus") || isArgument(argument, "--two-players")) {
            const bool computer = isArgument(argument, "--versus") != 0;
            // Points at empty text for --two-players or a missing level, so the tests below can
            // read level[0] without a null check.
            const char* level = computer && i + 1 < argc && argv[i + 1] ? argv[i + 1] : "";
            // versus starts at -1 and both options set it to 0 or more, so any second request is
            // caught, in either order.
            if (options.versus >= 0) {
                options.error = "a match was asked for twice";
            } else if (!computer) {
                options.versus = 0;
            } else if (level[0] < '1' || level[0] > '5' || level[1] != '\0') {
                options.error = "--versus wants the computer's level, 1 to 5" +
                                std::string(level[0] ? ", not " + quoted(level) : " after it");
            } else {
                options.versus = level[0] - '0';
            }
            // Only --versus takes a value; --two-players must leave the next argument to the loop.
            i += computer ? 1 : 0;
        } else if (isArgument(argument, "--time-attack")) {
            options.timeAttack = 1;
        } else if (isArgument(argument, "--scale")) {
            // Unlike the file options, --scale may be repeated, and the last value counts. An
            // empty value reaches parseScale, which refuses it.
            if (i + 1 >= argc || !argv[i + 1]) {
                options.error = "--scale wants a whole number from 1 to 8 after it";
            } else if (!parseScale(argv[i + 1], &options.scale)) {
                options.error = badScale(argv[i + 1]);
            }
            // The name with "=" differs from plain --scale, so it falls through to here;
            // "--scale=" with nothing after it is refused as ''.
            ++i;
        } else if (std::strncmp(argument, scaleEquals, scaleEqualsLength) == 0) {
            if (!parseScale(argument + scaleEqualsLength, &options.scale)) {
                options.error = badScale(argument + scaleEqualsLength);
            }
        } else {
            options.error = "unknown option " + quoted(argument);
        }
    }
    // An option error wins over operands: "foo --bogus" names only the unknown option, while "foo
    // bar" gives "unexpected arguments 'foo' 'bar'".
    if (options.error.empty() && !operands.empty()) {
        options.error =
            (operandCount == 1 ? "unexpected argument " : "unexpected arguments ") + operands;
    }
    if (options.error.empty() && options.unpaced && options.replayPath.empty()) {
        options.error = "--unpaced goes only with --replay";
    }
    if (options.error.empty() && !options.recordPath.empty() && !options.replayPath.empty()) {
        options.error = "--record and --replay cannot go together";
    }
    // Testing for 0 or more covers --two-players as well, which is stored as 0.
    if (options.error.empty() && options.versus >= 0 && !options.replayPath.empty()) {
        options.error = "--replay plays the match it holds: no --versus or --two-players with it";
    }
    if (options.error.empty() && options.timeAttack && !options.replayPath.empty()) {
        options.error = "--replay plays the game it holds: no --time-attack with it";
    }
    if (options.error.empty() && options.timeAttack && options.versus >= 0) {
        options.error = "--time-attack is a game alone: no --versus or --two-players with it";
    }
    if (!options.error.empty()) {
        // Added last, because the checks above take a non-empty error to mean that something
        // failed.
        options.error = "trimarble: " + options.error;
    }
    // After an error, fields set before it keep their values, so error has to be looked at first.
    return options;
}

const char* versionLine() {
    // The two literals are joined at compile time, so TRIMARBLE_VERSION must itself be a string
    // literal.
    return "trimarble " TRIMARBLE_VERSION;
}

const char* usageText() {
    // Nothing ties this text to the parser: an option added or changed there needs its line edited
    // here too.
    return "Usage: trimarble [--scale N] [--fullscreen | --windowed] [--record FILE]\n"
           "                [--versus LEVEL | --two-players | --time-attack]\n"
           "       trimarble --replay FILE [--unpaced] [--scale N]\n"
           "       trimarble --help | --version\n"
           "A falling-marble puzzle game.\n"
           "\n"
           "Options:\n"
           "  --scale N, --scale=N  open the window at N times the game's size,\n"
           "                        1 to 8 (1 is 288 x 416 pixels); without it,\n"
           "                        the largest that fits the screen\n"
           "  --fullscreen          start full screen at the desktop's resolution\n"
           "  --windowed            start in a window (the default)\n"
           "  --record FILE         write each game played to FILE as it ends,\n"
           "                        and print its score and well\n"
           "  --replay FILE         play the game recorded in FILE, print its\n"
           "                        score and well, and exit (1 when they differ\n"
           "                        from the recording's, 2 for a bad file)\n"
           "  --unpaced             with --replay: play it as fast as possible\n"
           "  --versus LEVEL        start a match against the computer at LEVEL,\n"
           "                        1 (gentle) to 5 (hard)\n"
           "  --two-players         start a match between two players at one\n"
           "                        keyboard (A D S W and the arrows)\n"
           "  --time-attack         start a three-minute game against the clock\n"
           "  --help                print this help and exit\n"
           "  --version             print the version and exit\n"
           "\n"
           "Keys:\n"
           "  Left, Right           slide the pair\n"
           "  Down                  drop it\n"
           "  Space                 swap its marbles\n"
           "  Keypad 4 6 2 5        the same\n"
           "  Up, Down, Enter       choose and confirm on the title\n"
           "  Left, Right           on the title: GAME START, TIME ATTACK or VERSUS\n"
           "  P, Pause              pause\n"
           "  F1                    show the keys; Left, Right turn to the rules\n"
           "  F11, Alt+Enter        full screen on or off\n"
           "  M                     music off or on\n"
           "  -, +                  both volumes a step down or up\n"
           "  Escape                quit\n"
           "  Game controller       d-pad or stick, A, B, Start\n";
}
