/*
 * Points the base directory at a temporary folder that holds nothing, a data folder or a plain
 * file named data, then compares the result of checkDataFolder() and its standard error text.
 */
#include "app/DataFolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "core/CommandLine.h"
#include "tests/support/TempDir.h"

// The game looks for data/ beside its program; without it the player is told
// where it looked, once, and the game goes on.
TEST(DataFolderTest, AMissingFolderIsNamedOnStandardError) {
    struct Case {
        const char* label;
        enum { Nothing, Folder, File } data;
        bool found;
    };
    const Case cases[] = {
        {"no data", Case::Nothing, false},
        {"a data folder", Case::Folder, true},
        {"a file named data", Case::File, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        TempDir dir;
        if (c.data == Case::Folder) {
            ASSERT_EQ(mkdir(dir.file("data").c_str(), 0755), 0);
        } else if (c.data == Case::File) {
            // A path that exists but is no folder must count as missing.
            dir.write("data", "not a folder");
        }
        std::string program = dir.file("trimarble");
        // Only the folder part of this path matters: the program file itself is never created.
        char* arguments[] = {&program[0], nullptr};
        CommandLine* commandLine = CommandLine::instance();
        commandLine->setBaseDirectory(1, arguments);

        testing::internal::CaptureStderr();
        int found = checkDataFolder();
        // GoogleTest allows one stderr capture at a time, so each case collects its own before the
        // next begins.
        std::string written = testing::internal::GetCapturedStderr();
        commandLine->release();

        EXPECT_EQ(found, c.found ? 1 : 0);
        if (c.found) {
            EXPECT_EQ(written, "");
        } else {
            EXPECT_EQ(written, "trimarble: no data folder at " + dir.path() +
                                   "/data; pictures and sounds will be missing\n");
        }
    }
}
