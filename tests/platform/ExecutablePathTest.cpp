/*
 * Checks that executablePath() finds the running test program.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

#include "platform/ExecutablePath.h"

TEST(ExecutablePathTest, IsTheRealPathOfThisProgram) {
    char path[PATH_MAX];
    ASSERT_EQ(executablePath(path, sizeof path), 1);
    // This is the test binary's own name, so renaming the binary fails the check.
    EXPECT_EQ(std::filesystem::path(path).filename(), "platform_tests");
    EXPECT_TRUE(std::filesystem::path(path).is_absolute());
    char tiny[4];
    EXPECT_EQ(executablePath(tiny, sizeof tiny), 0) << "a buffer too small is refused";
}
