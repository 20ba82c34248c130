// The committed pictures and sounds must be exactly what the committed
// generator makes, so nobody can change one without the other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

std::set<std::string> filesUnder(const fs::path& root) {
    std::set<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            names.insert(fs::relative(entry.path(), root).string());
        }
    }
    return names;
}

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(AssetRegeneration, GeneratorRemakesEveryCommittedFileByteForByte) {
    TempDir out;
    ASSERT_FALSE(out.path().empty());
    std::string command = std::string("\"") + TRIMARBLE_ASSETGEN + "\" \"" + out.path() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    const fs::path committed = TRIMARBLE_DATA_DIR;
    std::set<std::string> expected = filesUnder(committed);
    std::set<std::string> made = filesUnder(out.path());
    EXPECT_EQ(made, expected) << "the generator and data/ hold different files";
    for (const std::string& name : expected) {
        if (made.count(name) == 0) {
            continue;
        }
        EXPECT_TRUE(contentsOf(committed / name) == contentsOf(fs::path(out.path()) / name))
            << name << " differs from what the generator makes now; regenerate data/";
    }
}

TEST(AssetRegeneration, GeneratorWithoutAnOutputFolderFailsWithUsage) {
    std::string command = std::string("\"") + TRIMARBLE_ASSETGEN + "\" >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}
