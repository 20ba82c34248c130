#include "app/CommandLineOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string joined(const std::vector<const char*>& arguments) {
    std::string text;
    for (const char* argument : arguments) {
        text += std::string(" [") + (argument ? argument : "null") + "]";
    }
    return text;
}

// argv as the C runtime gives it: argc entries and a null pointer after them.
CommandLineOptions parse(std::vector<const char*> arguments) {
    int argc = static_cast<int>(arguments.size());
    arguments.push_back(nullptr);
    return parseCommandLine(argc, arguments.data());
}

// Every option the program understands and how it reads each; "--" ends the
// options (and anything after it is an operand, which the game refuses).
TEST(CommandLineOptionsTest, ReadsEachOption) {
    struct Case {
        std::vector<const char*> arguments;
        int printHelp, printVersion, scale, fullscreen;
        // Whether either of --fullscreen and --windowed was given at all.
        int fullscreenGiven = 0;
    } cases[] = {
        {{}, 0, 0, 0, 0},
        {{"trimarble"}, 0, 0, 0, 0},
        {{"trimarble", "--version"}, 0, 1, 0, 0},
        {{"/usr/games/trimarble", "--version"}, 0, 1, 0, 0},
        {{"trimarble", "--version", "--version"}, 0, 1, 0, 0},
        {{"trimarble", "--help"}, 1, 0, 0, 0},
        {{"trimarble", "--help", "--version"}, 1, 1, 0, 0},
        // The program's own name is not an option.
        {{"--version"}, 0, 0, 0, 0},
        {{"--bogus"}, 0, 0, 0, 0},
        // Scales, both ways of writing them, the last one counting.
        {{"trimarble", "--scale", "1"}, 0, 0, 1, 0},
        {{"trimarble", "--scale", "8"}, 0, 0, 8, 0},
        {{"trimarble", "--scale=3"}, 0, 0, 3, 0},
        {{"trimarble", "--scale", "2", "--scale=5"}, 0, 0, 5, 0},
        // Full screen or not: the last of the two.
        {{"trimarble", "--fullscreen"}, 0, 0, 0, 1, 1},
        {{"trimarble", "--windowed"}, 0, 0, 0, 0, 1},
        {{"trimarble", "--fullscreen", "--windowed"}, 0, 0, 0, 0, 1},
        {{"trimarble", "--windowed", "--fullscreen", "--scale", "2"}, 0, 0, 2, 1, 1},
        {{"trimarble", "--version", "--"}, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        CommandLineOptions options = parse(c.arguments);
        SCOPED_TRACE(joined(c.arguments));
        EXPECT_EQ(options.error, "");
        EXPECT_EQ(options.printHelp, c.printHelp);
        EXPECT_EQ(options.printVersion, c.printVersion);
        EXPECT_EQ(options.scale, c.scale);
        EXPECT_EQ(options.fullscreen, c.fullscreen);
        EXPECT_EQ(options.fullscreenGiven, c.fullscreenGiven);
    }
}

// What the program does not understand is named in one line, the first of
// it only, whatever else was asked: a player's typo must never start the game
// with some other setting.
TEST(CommandLineOptionsTest, NamesTheFirstThingItDoesNotUnderstand) {
    const std::string badScale = "--scale wants a whole number from 1 to 8, not ";
    struct Case {
        std::vector<const char*> arguments;
        std::string error;  // after "trimarble: "
    } cases[] = {
        {{"trimarble", "--unknown", "--version"}, "unknown option '--unknown'"},
        {{"trimarble", "--version", "--unknown"}, "unknown option '--unknown'"},
        {{"trimarble", "--help", "--unknown"}, "unknown option '--unknown'"},
        {{"trimarble", "-version"}, "unknown option '-version'"},
        {{"trimarble", "--versions"}, "unknown option '--versions'"},
        {{"trimarble", "--Version"}, "unknown option '--Version'"},
        {{"trimarble", "--version="}, "unknown option '--version='"},
        {{"trimarble", "--version "}, "unknown option '--version '"},
        {{"trimarble", "--a", "--b"}, "unknown option '--a'"},
        {{"trimarble", "-"}, "unexpected argument '-'"},
        {{"trimarble", "version"}, "unexpected argument 'version'"},
        {{"trimarble", ""}, "unexpected argument ''"},
        // The game takes no operands, after "--" or anywhere: each is named.
        {{"trimarble", "--", "--fullscreen"}, "unexpected argument '--fullscreen'"},
        {{"trimarble", "--", "--version"}, "unexpected argument '--version'"},
        {{"trimarble", "--", "--bogus", "stray"}, "unexpected arguments '--bogus' 'stray'"},
        {{"trimarble", "--replay", "x", "--", "--unpaced"}, "unexpected argument '--unpaced'"},
        {{"trimarble", "a", "--scale", "2", "b c"}, "unexpected arguments 'a' 'b c'"},
        {{"trimarble", "--scale"}, "--scale wants a whole number from 1 to 8 after it"},
        {{"trimarble", "--scale", "0"}, badScale + "'0'"},
        {{"trimarble", "--scale", "9"}, badScale + "'9'"},
        {{"trimarble", "--scale=10"}, badScale + "'10'"},
        {{"trimarble", "--scale", "99999999999999999999"}, badScale + "'99999999999999999999'"},
        {{"trimarble", "--scale", "-2"}, badScale + "'-2'"},
        {{"trimarble", "--scale", "+2"}, badScale + "'+2'"},
        {{"trimarble", "--scale", "02"}, badScale + "'02'"},
        {{"trimarble", "--scale", "2.5"}, badScale + "'2.5'"},
        {{"trimarble", "--scale", " 2"}, badScale + "' 2'"},
        {{"trimarble", "--scale", "2x"}, badScale + "'2x'"},
        {{"trimarble", "--scale", ""}, badScale + "''"},
        {{"trimarble", "--scale="}, badScale + "''"},
        {{"trimarble", "--scale", "--fullscreen"}, badScale + "'--fullscreen'"},
        {{"trimarble", "--record"}, "--record wants a file after it"},
        {{"trimarble", "--record", ""}, "--record wants a file after it"},
        {{"trimarble", "--replay"}, "--replay wants a file after it"},
        {{"trimarble", "--replay", "a", "--replay", "b"}, "--replay was given twice"},
        {{"trimarble", "--record", "a", "--record", "b"}, "--record was given twice"},
        {{"trimarble", "--unpaced"}, "--unpaced goes only with --replay"},
        {{"trimarble", "--record", "a", "--unpaced"}, "--unpaced goes only with --replay"},
        {{"trimarble", "--record", "a", "--replay", "b"},
         "--record and --replay cannot go together"},
        {{"trimarble", "--replay=a"}, "unknown option '--replay=a'"},
        {{"trimarble", "--replay", "a", "--bogus"}, "unknown option '--bogus'"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.arguments).error, "trimarble: " + c.error) << joined(c.arguments);
    }
}

// The recording options take the next argument as a file, whatever it
// looks like, and --unpaced goes with --replay.
TEST(CommandLineOptionsTest, ReadsTheRecordingOptions) {
    struct Case {
        std::vector<const char*> arguments;
        std::string recordPath, replayPath;
        int unpaced, scale;
    } cases[] = {
        {{"trimarble"}, "", "", 0, 0},
        {{"trimarble", "--record", "game.replay"}, "game.replay", "", 0, 0},
        {{"trimarble", "--record", "/tmp/a b", "--scale", "2"}, "/tmp/a b", "", 0, 2},
        {{"trimarble", "--record", "--version"}, "--version", "", 0, 0},
        {{"trimarble", "--replay", "x"}, "", "x", 0, 0},
        {{"trimarble", "--replay", "x", "--unpaced"}, "", "x", 1, 0},
        {{"trimarble", "--unpaced", "--replay", "-"}, "", "-", 1, 0},
    };
    for (const Case& c : cases) {
        CommandLineOptions options = parse(c.arguments);
        SCOPED_TRACE(joined(c.arguments));
        EXPECT_EQ(options.error, "");
        EXPECT_EQ(options.recordPath, c.recordPath);
        EXPECT_EQ(options.replayPath, c.replayPath);
        EXPECT_EQ(options.unpaced, c.unpaced);
        EXPECT_EQ(options.scale, c.scale);
        EXPECT_EQ(options.printVersion, 0);
    }
}

// The help names every option the parser takes and every key the window and
// the game answer, so a player can find them without the manual.
TEST(CommandLineOptionsTest, UsageNamesEveryOptionAndTheKeys) {
    const std::string usage = usageText();
    for (const char* word : {"--scale N", "--scale=N", "--fullscreen", "--windowed", "--help",
                             "--version", "--record FILE", "--replay FILE", "--unpaced", "F11",
                             "Alt+Enter", "Escape", "Space", "F1", "Pause", "  M ", "-, +"}) {
        EXPECT_NE(usage.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(usage.find("Usage: trimarble"), 0u);
    EXPECT_EQ(usage.back(), '\n');
}

// The line names the program and the version CMake's project() declares.
TEST(CommandLineOptionsTest, VersionLineIsTheProgramAndTheProjectVersion) {
    EXPECT_EQ(std::string(versionLine()), std::string("trimarble ") + TRIMARBLE_PROJECT_VERSION);
}

}  // namespace

// A match at once: against the computer at a level, or between two players.
TEST(CommandLineOptionsTest, ReadsTheMatchOptions) {
    struct Case {
        std::vector<const char*> arguments;
        int versus;
        std::string error;
    } cases[] = {
        {{"trimarble"}, -1, ""},
        {{"trimarble", "--versus", "1"}, 1, ""},
        {{"trimarble", "--versus", "5", "--scale", "2"}, 5, ""},
        {{"trimarble", "--two-players"}, 0, ""},
        {{"trimarble", "--record", "m.rec", "--versus", "3"}, 3, ""},
        {{"trimarble", "--versus"},
         -1,
         "trimarble: --versus wants the computer's level, 1 to 5 after it"},
        {{"trimarble", "--versus", "6"},
         -1,
         "trimarble: --versus wants the computer's level, 1 to 5, not '6'"},
        {{"trimarble", "--versus", "0"},
         -1,
         "trimarble: --versus wants the computer's level, 1 to 5, not '0'"},
        {{"trimarble", "--versus", "33"},
         -1,
         "trimarble: --versus wants the computer's level, 1 to 5, not '33'"},
        {{"trimarble", "--versus", "2", "--two-players"},
         -1,
         "trimarble: a match was asked for twice"},
        {{"trimarble", "--replay", "x", "--two-players"},
         -1,
         "trimarble: --replay plays the match it holds: no --versus or --two-players with it"},
    };
    for (const Case& c : cases) {
        CommandLineOptions options = parse(c.arguments);
        SCOPED_TRACE(joined(c.arguments));
        EXPECT_EQ(options.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(options.versus, c.versus);
        }
    }
}

// A time-attack game at once; not with a match, nor with a recording, which
// plays the game it holds.
TEST(CommandLineOptionsTest, ReadsTheTimeAttackOption) {
    struct Case {
        std::vector<const char*> arguments;
        int timeAttack;
        std::string error;
    } cases[] = {
        {{"trimarble"}, 0, ""},
        {{"trimarble", "--time-attack"}, 1, ""},
        {{"trimarble", "--scale", "2", "--time-attack", "--record", "t.rec"}, 1, ""},
        {{"trimarble", "--time-attack", "--versus", "2"},
         0,
         "trimarble: --time-attack is a game alone: no --versus or --two-players with it"},
        {{"trimarble", "--two-players", "--time-attack"},
         0,
         "trimarble: --time-attack is a game alone: no --versus or --two-players with it"},
        {{"trimarble", "--replay", "x", "--time-attack"},
         0,
         "trimarble: --replay plays the game it holds: no --time-attack with it"},
        {{"trimarble", "--time-attack=1"}, 0, "trimarble: unknown option '--time-attack=1'"},
    };
    for (const Case& c : cases) {
        CommandLineOptions options = parse(c.arguments);
        SCOPED_TRACE(joined(c.arguments));
        EXPECT_EQ(options.error, c.error);
        if (c.error.empty()) {
            EXPECT_EQ(options.timeAttack, c.timeAttack);
        }
    }
    EXPECT_NE(std::string(usageText()).find("--time-attack"), std::string::npos);
}
