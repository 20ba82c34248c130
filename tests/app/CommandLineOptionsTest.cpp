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

TEST(CommandLineOptionsTest, PrintsTheVersionOnlyForTheExactOptionBeforeTheEndOfOptions) {
    struct Case {
        std::vector<const char*> arguments;
        int printVersion;
    } cases[] = {
        {{}, 0},
        {{"trimarble"}, 0},
        {{"trimarble", "--version"}, 1},
        {{"/usr/games/trimarble", "--version"}, 1},
        {{"trimarble", "--unknown", "--version"}, 1},
        {{"trimarble", "--version", "--unknown"}, 1},
        {{"trimarble", "--version", "--version"}, 1},
        // The program's own name is not an option.
        {{"--version"}, 0},
        {{"trimarble", "-version"}, 0},
        {{"trimarble", "version"}, 0},
        {{"trimarble", "--versions"}, 0},
        {{"trimarble", "--Version"}, 0},
        {{"trimarble", "--version="}, 0},
        {{"trimarble", "--version "}, 0},
        {{"trimarble", ""}, 0},
        {{"trimarble", "--", "--version"}, 0},
        {{"trimarble", "--version", "--"}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(parse(c.arguments).printVersion, c.printVersion) << joined(c.arguments);
    }
}

// The line names the program and the version CMake's project() declares.
TEST(CommandLineOptionsTest, VersionLineIsTheProgramAndTheProjectVersion) {
    EXPECT_EQ(std::string(versionLine()), std::string("trimarble ") + TRIMARBLE_PROJECT_VERSION);
}

}  // namespace
