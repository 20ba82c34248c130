#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "core/CommandLine.h"
#include "platform/ExecutablePath.h"

TEST(ExecutablePathTest, IsTheRealPathOfThisProgram) {
    char path[PATH_MAX];
    ASSERT_EQ(executablePath(path, sizeof path), 1);
    EXPECT_EQ(std::filesystem::path(path).filename(), "platform_tests");
    EXPECT_TRUE(std::filesystem::path(path).is_absolute());
    char tiny[4];
    EXPECT_EQ(executablePath(tiny, sizeof tiny), 0) << "a buffer too small is refused";
}

TEST(ExecutablePathTest, TheBaseDirectoryComesFromTheExecutableNotArgvZero) {
    char bare[] = "trimarble";  // as when started by name from PATH
    char* argv[] = {bare, nullptr};
    setBaseDirectoryFromExecutable(1, argv);
    char path[PATH_MAX];
    ASSERT_EQ(executablePath(path, sizeof path), 1);
    std::string expected = std::filesystem::path(path).parent_path().string() + "/";
    ASSERT_NE(CommandLine::baseDirectory(), nullptr);
    EXPECT_EQ(std::string(CommandLine::baseDirectory()->c_str()), expected);
}
