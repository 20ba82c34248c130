/*
 * Passes a bare program name as argv[0] and checks that the base directory is still the running
 * executable's folder, with a trailing slash.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>

#include "app/BaseDirectory.h"
#include "core/CommandLine.h"
#include "platform/ExecutablePath.h"

TEST(BaseDirectoryTest, TheBaseDirectoryComesFromTheExecutableNotArgvZero) {
    char bare[] = "trimarble";  // as when started by name from PATH
    char* argv[] = {bare, nullptr};
    setBaseDirectoryFromExecutable(1, argv);
    char path[PATH_MAX];
    ASSERT_EQ(executablePath(path, sizeof path), 1);
    std::string expected = std::filesystem::path(path).parent_path().string() + "/";
    // Must stop the test on failure, because the next line dereferences the pointer.
    ASSERT_NE(CommandLine::baseDirectory(), nullptr);
    EXPECT_EQ(std::string(CommandLine::baseDirectory()->c_str()), expected);
}
