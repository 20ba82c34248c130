/*
 * Exercises PuzzleLoader::loadFolder on real temporary folders and reads what it prints to stderr.
 * Good puzzles come back through the output vectors, sorted by name, while a puzzle that cannot be
 * used costs one line of text and does not stop the rest. The group number in each made-up puzzle
 * acts as a tag that shows which file landed where.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "core/FileLayer.h"
#include "game/records/PuzzleFile.h"
#include "game/records/PuzzleLoader.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextLines.h"

namespace {

// A good puzzle of the given group: one red pair finishes a red triangle.
std::string goodPuzzle(int group) {
    std::string text = "trimarble puzzle 1\ngroup " + std::to_string(group) + "\nwell\n";
    for (int row = 0; row < 10; ++row) {
        text += "..............\n";
    }
    text += "RrRr..........\npairs RR\nmoves 1\nsolutions 3\nchain 1\nend\n";
    return text;
}

}  // namespace

// A folder of puzzles with bad ones and other files among them: the good ones
// are read in the order of their names, each bad one gives one line that
// names it, and files of other names are passed over in silence.
TEST(PuzzleLoader, ReadsTheGoodPuzzlesInOrderAndNamesEachBadOne) {
    TempDir dir;
    dir.write("2-01.puzzle", goodPuzzle(2));
    dir.write("1-01.puzzle", goodPuzzle(1));
    // Group 4 under a name starting with 1 shows that the group comes from the text and the order
    // from the name.
    dir.write("1-10.puzzle", goodPuzzle(4));
    std::string unsolved = goodPuzzle(1);
    // Column 5 drops the pair away from the red balls, so the file is well formed but its solution
    // fails.
    unsolved.replace(unsolved.find("moves 1"), 7, "moves 5");
    dir.write("1-02.puzzle", unsolved);
    dir.write("0-big.puzzle", goodPuzzle(1) + std::string(MaxPuzzleBytes, '\n'));
    dir.write("1-03.puzzle", "");
    ASSERT_EQ(mkdir(dir.file("3-01.puzzle").c_str(), 0700), 0);
    // Opening a FIFO for reading normally waits for a writer, so a loader that did not look at the
    // kind of file first could hang here.
    ASSERT_EQ(mkfifo(dir.file("3-02.puzzle").c_str(), 0600), 0);
    dir.write("README", "not a puzzle");
    dir.write("1-01.puzzle.bak", "not a puzzle either");
    dir.write(".puzzle", "a name that is only the ending");

    // Both outputs start with old contents, which the load must replace and not add to.
    std::vector<Puzzle> puzzles(3);
    std::vector<std::string> names = {"left over"};
    testing::internal::CaptureStderr();
    const int read = PuzzleLoader::loadFolder(FileLayer::system(), dir.path(), &puzzles, &names);
    const std::vector<std::string> said = linesOf(testing::internal::GetCapturedStderr());

    EXPECT_EQ(read, 3);
    EXPECT_EQ(names, (std::vector<std::string>{"1-01", "1-10", "2-01"}));
    ASSERT_EQ(puzzles.size(), 3u);
    EXPECT_EQ(puzzles[0].group, 1);
    EXPECT_EQ(puzzles[1].group, 4);
    EXPECT_EQ(puzzles[2].group, 2);

    const struct {
        const char* name;
        const char* reason;
    } bad[] = {
        {"0-big.puzzle", "too large"},
        {"1-02.puzzle", "moves do not clear its well (line 16)"},
        {"1-03.puzzle", "not a puzzle file"},
        {"3-01.puzzle", "a folder, not a regular file"},
        {"3-02.puzzle", "a FIFO, not a regular file"},
    };
    // Stops on a wrong count, because the loop indexes said by the rows of bad.
    ASSERT_EQ(said.size(), std::size(bad)) << testing::PrintToString(said);
    for (size_t i = 0; i < std::size(bad); ++i) {
        SCOPED_TRACE(bad[i].name);
        EXPECT_EQ(said[i].rfind("trimarble: cannot load " + dir.file(bad[i].name) + ": ", 0), 0u)
            << said[i];
        EXPECT_NE(said[i].find(bad[i].reason), std::string::npos) << said[i];
    }
}

TEST(PuzzleLoader, AFolderThatCannotBeListedGivesOneLineAndNoPuzzles) {
    TempDir dir;
    const std::string missing = dir.file("no-such-folder");
    std::vector<Puzzle> puzzles(2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PuzzleLoader::loadFolder(FileLayer::system(), missing, &puzzles), 0);
    const std::vector<std::string> said = linesOf(testing::internal::GetCapturedStderr());
    EXPECT_TRUE(puzzles.empty());
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find(missing), std::string::npos);
}

TEST(PuzzleLoader, AnEmptyFolderHasNoPuzzlesAndNothingToSay) {
    TempDir dir;
    std::vector<Puzzle> puzzles(2);
    testing::internal::CaptureStderr();
    EXPECT_EQ(PuzzleLoader::loadFolder(FileLayer::system(), dir.path(), &puzzles), 0);
    // The return value is 0 here too, so the silence is what tells an empty folder from one that
    // cannot be listed.
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(puzzles.empty());
}
