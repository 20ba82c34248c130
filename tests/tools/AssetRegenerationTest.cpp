// The committed pictures, sounds and desktop icons must be exactly what the committed
// generator makes, so nobody can change one without the other.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>

#include "tests/support/TempDir.h"

namespace fs = std::filesystem;

namespace {

// Gives the regular files below root as paths relative to it, so two trees in different places can
// be compared name by name. Folders are walked but not listed, so an empty one goes unnoticed. A
// root that does not exist makes the iterator throw, which fails the test.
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
    // Binary mode keeps the bytes as they are on disk, which a byte-for-byte comparison needs.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Both folders must hold the same files, each with the same bytes.
void expectSameFiles(const fs::path& committed, const fs::path& made, const char* what) {
    // The name sets are compared first, then the contents of the names both sides have. The checks
    // are EXPECTs, so one run reports every differing file.
    std::set<std::string> expected = filesUnder(committed);
    std::set<std::string> madeNames = filesUnder(made);
    EXPECT_EQ(madeNames, expected) << "the generator and " << what << " hold different files";
    for (const std::string& name : expected) {
        // Already reported by the set comparison above; there is nothing to read on the made side.
        if (madeNames.count(name) == 0) {
            continue;
        }
        // EXPECT_TRUE on == keeps a failure from printing two whole binary files, as EXPECT_EQ
        // would.
        EXPECT_TRUE(contentsOf(committed / name) == contentsOf(made / name))
            << name << " differs from what the generator makes now; regenerate " << what;
    }
}

}  // namespace

TEST(AssetRegeneration, GeneratorRemakesEveryCommittedFileByteForByte) {
    TempDir out;
    ASSERT_FALSE(out.path().empty());
    const std::string icons = out.file("icons");
    // The command goes through a shell, so each path is quoted to survive spaces.
    std::string command = std::string("\"") + TRIMARBLE_ASSETGEN + "\" \"" + out.file("data") +
                          "\" \"" + icons + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;

    // data/puzzles is the puzzle maker's (tests/tools/PuzzleSetTest.cpp);
    // everything else in data/ is this generator's.
    const fs::path data = TRIMARBLE_DATA_DIR;
    // The exact set of names directly under data/ is pinned, so a new folder there fails until it
    // is listed here and, if generated, compared below.
    std::set<std::string> folders;
    for (const auto& entry : fs::directory_iterator(data)) {
        folders.insert(entry.path().filename().string());
    }
    EXPECT_EQ(folders, (std::set<std::string>{"images", "puzzles", "sounds"}));
    expectSameFiles(data / "images", out.file("data/images"), "data/images/");
    expectSameFiles(data / "sounds", out.file("data/sounds"), "data/sounds/");
    expectSameFiles(TRIMARBLE_ICON_DIR, icons, "packaging/icons/");
}

TEST(AssetRegeneration, GeneratorWithoutAnIconFolderWritesOnlyTheGameData) {
    TempDir out;
    ASSERT_FALSE(out.path().empty());
    std::string command = std::string("\"") + TRIMARBLE_ASSETGEN + "\" \"" + out.path() + "\"";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    for (const std::string& name : filesUnder(out.path())) {
        // rfind with position 0 can match only at the start, so this is a prefix test.
        EXPECT_TRUE(name.rfind("images/", 0) == 0 || name.rfind("sounds/", 0) == 0) << name;
    }
}

TEST(AssetRegeneration, GeneratorWithoutAnOutputFolderFailsWithUsage) {
    // The output is discarded; only the non-zero exit status is checked.
    std::string command = std::string("\"") + TRIMARBLE_ASSETGEN + "\" >/dev/null 2>&1";
    EXPECT_NE(std::system(command.c_str()), 0);
}
