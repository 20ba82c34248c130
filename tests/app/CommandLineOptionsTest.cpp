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

// Every argument the game understands, how it reads each, and the one-line
// error for what it does not: a player's typo must never start the game with
// some other setting.
TEST(CommandLineOptionsTest, ReadsEachOptionAndNamesWhatItDoesNotUnderstand) {
    struct Case {
        std::vector<const char*> arguments;
        int printHelp, printVersion, scale, fullscreen;
        const char* error;
    } cases[] = {
        {{}, 0, 0, 0, 0, ""},
        {{"trimarble"}, 0, 0, 0, 0, ""},
        {{"trimarble", "--version"}, 0, 1, 0, 0, ""},
        {{"/usr/games/trimarble", "--version"}, 0, 1, 0, 0, ""},
        {{"trimarble", "--version", "--version"}, 0, 1, 0, 0, ""},
        {{"trimarble", "--help"}, 1, 0, 0, 0, ""},
        {{"trimarble", "--help", "--version"}, 1, 1, 0, 0, ""},
        // The program's own name is not an option.
        {{"--version"}, 0, 0, 0, 0, ""},
        {{"--bogus"}, 0, 0, 0, 0, ""},
        // Scales, both ways of writing them, the last one counting.
        {{"trimarble", "--scale", "1"}, 0, 0, 1, 0, ""},
        {{"trimarble", "--scale", "8"}, 0, 0, 8, 0, ""},
        {{"trimarble", "--scale=3"}, 0, 0, 3, 0, ""},
        {{"trimarble", "--scale", "2", "--scale=5"}, 0, 0, 5, 0, ""},
        // Full screen or not: the last of the two.
        {{"trimarble", "--fullscreen"}, 0, 0, 0, 1, ""},
        {{"trimarble", "--fullscreen", "--windowed"}, 0, 0, 0, 0, ""},
        {{"trimarble", "--windowed", "--fullscreen", "--scale", "2"}, 0, 0, 2, 1, ""},
        // "--" ends the options; what follows is left alone.
        {{"trimarble", "--", "--version"}, 0, 0, 0, 0, ""},
        {{"trimarble", "--version", "--"}, 0, 1, 0, 0, ""},
        {{"trimarble", "--", "--bogus", "stray"}, 0, 0, 0, 0, ""},
        // What is not understood is named, the first of it only.
        {{"trimarble", "--unknown", "--version"}, 0, 0, 0, 0,
         "trimarble: unknown option '--unknown'"},
        {{"trimarble", "--version", "--unknown"}, 0, 1, 0, 0,
         "trimarble: unknown option '--unknown'"},
        {{"trimarble", "-version"}, 0, 0, 0, 0, "trimarble: unknown option '-version'"},
        {{"trimarble", "--versions"}, 0, 0, 0, 0, "trimarble: unknown option '--versions'"},
        {{"trimarble", "--Version"}, 0, 0, 0, 0, "trimarble: unknown option '--Version'"},
        {{"trimarble", "--version="}, 0, 0, 0, 0, "trimarble: unknown option '--version='"},
        {{"trimarble", "--version "}, 0, 0, 0, 0, "trimarble: unknown option '--version '"},
        {{"trimarble", "-"}, 0, 0, 0, 0, "trimarble: unexpected argument '-'"},
        {{"trimarble", "version"}, 0, 0, 0, 0, "trimarble: unexpected argument 'version'"},
        {{"trimarble", ""}, 0, 0, 0, 0, "trimarble: unexpected argument ''"},
        {{"trimarble", "--a", "--b"}, 0, 0, 0, 0, "trimarble: unknown option '--a'"},
        // Bad and missing scales.
        {{"trimarble", "--scale"}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8 after it"},
        {{"trimarble", "--scale", "0"}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not '0'"},
        {{"trimarble", "--scale", "9"}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not '9'"},
        {{"trimarble", "--scale=10"}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not '10'"},
        {{"trimarble", "--scale", "99999999999999999999"}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not '99999999999999999999'"},
        {{"trimarble", "--scale", "-2"}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not '-2'"},
        {{"trimarble", "--scale", "+2"}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not '+2'"},
        {{"trimarble", "--scale", "02"}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not '02'"},
        {{"trimarble", "--scale", "2.5"}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not '2.5'"},
        {{"trimarble", "--scale", " 2"}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not ' 2'"},
        {{"trimarble", "--scale", ""}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not ''"},
        {{"trimarble", "--scale="}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not ''"},
        {{"trimarble", "--scale", "--fullscreen"}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not '--fullscreen'"},
        {{"trimarble", "--scale", "2x"}, 0, 0, 0, 0,
         "trimarble: --scale wants a whole number from 1 to 8, not '2x'"},
    };
    for (const Case& c : cases) {
        CommandLineOptions options = parse(c.arguments);
        SCOPED_TRACE(joined(c.arguments));
        EXPECT_EQ(options.error, c.error);
        if (!options.error.empty()) {
            continue;  // the program stops there: nothing else counts
        }
        EXPECT_EQ(options.printHelp, c.printHelp);
        EXPECT_EQ(options.printVersion, c.printVersion);
        EXPECT_EQ(options.scale, c.scale);
        EXPECT_EQ(options.fullscreen, c.fullscreen);
    }
}

// The help names every option the parser takes and every key the window and
// the game answer, so a player can find them without the manual.
TEST(CommandLineOptionsTest, UsageNamesEveryOptionAndTheKeys) {
    const std::string usage = usageText();
    for (const char* word : {"--scale N", "--scale=N", "--fullscreen", "--windowed", "--help",
                             "--version", "F11", "Alt+Enter", "Escape", "Space", "F1", "Pause"}) {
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
