/*
 * Checks how solved puzzles are remembered, from the text form up to the file. PuzzleProgress
 * keeps the fewest pairs under each puzzle's name and can be parsed, formatted and merged;
 * puzzleGroupOpen turns counts of solves into open groups; PuzzleStore ties a progress to a path,
 * read by load and brought up to date by recordSolve. The store tests use real temporary folders,
 * since they are about what is left on disk.
 */
#include "game/records/PuzzleProgress.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "core/FileLayer.h"
#include "game/records/PuzzleStore.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/TempDir.h"

namespace {

TEST(PuzzleProgressTest, ReadsOnlyAProgressOfItsOwnShape) {
    struct Case {
        const char* text;
        int read;
        int pairs101;  // the fewest pairs of 1-01 once read
    };
    // Pairs run from 1 to 6. The newline after end may be missing but end itself may not, since
    // without it a text cut at a line break would pass for a whole one. One bad line refuses the
    // whole text.
    const Case cases[] = {
        {"trimarble puzzles 1\nend\n", 1, 0},
        {"trimarble puzzles 1\n1-01 2\nend\n", 1, 2},
        {"trimarble puzzles 1\n1-01 1\n4-12 6\nend", 1, 1},
        {"trimarble puzzles 1\n4-12 6\n1-01 3\nend\n", 1, 3},  // any order read
        {"trimarble puzzles 2\n1-01 2\nend\n", 0, 0},
        {"trimarble puzzles 1\n1-01 2\n", 0, 0},       // cut short
        {"trimarble puzzles 1\n1-01 0\nend\n", 0, 0},  // no solve takes no pair
        {"trimarble puzzles 1\n1-01 7\nend\n", 0, 0},  // more than a puzzle deals
        {"trimarble puzzles 1\n1-01 -1\nend\n", 0, 0},
        {"trimarble puzzles 1\n1-01\nend\n", 0, 0},
        {"trimarble puzzles 1\n1-01 2 3\nend\n", 0, 0},
        {"trimarble puzzles 1\n1-01  2\nend\n", 0, 0},
        {"trimarble puzzles 1\n1/01 2\nend\n", 0, 0},  // a name is never a path
        {"trimarble puzzles 1\nA-01 2\nend\n", 0, 0},
        {"trimarble puzzles 1\n0123456789abcdef 2\nend\n", 0, 0},  // 16 letters
        {"trimarble puzzles 1\n1-01 2\n1-01 1\nend\n", 0, 0},      // twice
        {"trimarble puzzles 1\nend\n1-01 2\n", 0, 0},
        {"", 0, 0},
    };
    for (const Case& c : cases) {
        PuzzleProgress progress;
        // A mark from before the read: it must be gone after a good text and still there after a
        // bad one.
        progress.recordSolve("9-99", 4);
        EXPECT_EQ(c.read, PuzzleProgress::parse(c.text, &progress)) << c.text;
        if (c.read) {
            EXPECT_EQ(c.pairs101, progress.fewestPairs("1-01")) << c.text;
            EXPECT_EQ(0, progress.fewestPairs("9-99")) << "a read replaces what was held";
            PuzzleProgress again;
            // Formatting sorts by name, so the two written texts are compared with each other and
            // not with c.text, whose order may differ.
            ASSERT_EQ(1, PuzzleProgress::parse(progress.format(), &again)) << c.text;
            EXPECT_EQ(progress.format(), again.format()) << "the text round-trips";
        } else {
            EXPECT_EQ(4, progress.fewestPairs("9-99")) << "a bad text leaves the progress alone";
        }
    }
}

TEST(PuzzleProgressTest, KeepsTheFewestPairsOfEachPuzzle) {
    PuzzleProgress progress;
    // The result tells whether the record got better, so an equal number of pairs gives 0.
    EXPECT_EQ(1, progress.recordSolve("2-03", 3));
    EXPECT_EQ(0, progress.recordSolve("2-03", 4)) << "more pairs than kept";
    EXPECT_EQ(0, progress.recordSolve("2-03", 3)) << "as many as kept";
    EXPECT_EQ(3, progress.fewestPairs("2-03"));
    EXPECT_EQ(1, progress.recordSolve("2-03", 2));
    EXPECT_EQ(2, progress.fewestPairs("2-03"));
    // Zero pairs and a name with path characters are both refused, and the count below shows that
    // neither left an entry.
    EXPECT_EQ(0, progress.recordSolve("2-03", 0));
    EXPECT_EQ(0, progress.recordSolve("../x", 1));
    EXPECT_EQ(1, progress.count());

    PuzzleProgress other;
    other.recordSolve("2-03", 1);
    other.recordSolve("1-01", 1);
    // Merging takes the smaller number for each name: 2-03 goes from 2 to 1, and 1-01, held by
    // other alone, is added.
    progress.merge(other);
    EXPECT_EQ(1, progress.fewestPairs("2-03"));
    EXPECT_EQ("trimarble puzzles 1\n1-01 1\n2-03 1\nend\n", progress.format())
        << "written in the order of the names";
}

// Group g opens once every group before it has SolvedToUnlock solved.
TEST(PuzzleProgressTest, AGroupOpensOnceTheGroupsBeforeItAreSolvedEnough) {
    static_assert(PuzzleProgress::SolvedToUnlock == 8, "the table below counts to 8");
    struct Case {
        int solved[4];
        int open[4];
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {1, 0, 0, 0}},
        {{7, 0, 0, 0}, {1, 0, 0, 0}},
        {{8, 0, 0, 0}, {1, 1, 0, 0}},
        {{12, 8, 0, 0}, {1, 1, 1, 0}},
        {{12, 12, 8, 0}, {1, 1, 1, 1}},
        {{7, 12, 12, 0}, {1, 0, 0, 0}},  // solves in a locked group open nothing
        {{8, 7, 12, 12}, {1, 1, 0, 0}},
    };
    for (const Case& c : cases) {
        for (int group = 1; group <= 4; ++group) {
            // With {8, 7, 12, 12}, group 2 opens on the 8, but the 7 keeps group 3 shut, and group
            // 4 with it, however many solves come later.
            EXPECT_EQ(c.open[group - 1], puzzleGroupOpen(group, c.solved, 4))
                << "group " << group << " with " << c.solved[0] << " " << c.solved[1] << " "
                << c.solved[2] << " " << c.solved[3];
        }
    }
    // Each group is fully solved here, so a 0 below can come only from the group number lying
    // outside 1 to 4.
    const int none[4] = {12, 12, 12, 12};
    EXPECT_EQ(0, puzzleGroupOpen(0, none, 4));
    EXPECT_EQ(0, puzzleGroupOpen(5, none, 4));
}

// Each solve reads the file again, so two copies of the game keep both.
TEST(PuzzleProgressTest, TheFileRoundTripsAndEachSolveMergesWithWhatItHoldsNow) {
    TempDir dir;
    const std::string path = dir.file("trimarble/puzzles");
    PuzzleStore first(path, FileLayer::system());
    PuzzleStore second(path, FileLayer::system());
    EXPECT_EQ(0, first.load());
    second.load();
    // The file goes from 1-01 1 to having 1-02 2 beside it, then 1-02 1. The last solve, with 3
    // pairs against a kept 1, must not make it worse. The second store never solved 1-02 in one
    // pair itself and gets that from the file.
    first.recordSolve("1-01", 1);
    second.recordSolve("1-02", 2);
    first.recordSolve("1-02", 1);
    second.recordSolve("1-01", 3);
    EXPECT_EQ("trimarble puzzles 1\n1-01 1\n1-02 1\nend\n", contents(path));
    EXPECT_EQ(1, second.progress().fewestPairs("1-02")) << "the file's better solve is shown";

    PuzzleStore next(path, FileLayer::system());
    EXPECT_EQ(1, next.load());
    EXPECT_EQ(first.progress().format(), next.progress().format());
}

TEST(PuzzleProgressTest, ABadOrOversizedFileIsSetAsideWithOneLine) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first is bad by its content; the second has the right first and last lines but is longer
    // than MaxBytes.
    const Case cases[] = {
        {"not a progress", "not a progress\n"},
        {"oversized",
         "trimarble puzzles 1\n" + std::string(PuzzleStore::MaxBytes, '#') + "\nend\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.write("puzzles", c.bytes);
        PuzzleStore store(path, FileLayer::system());
        testing::internal::CaptureStderr();
        EXPECT_EQ(0, store.load()) << c.what;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, said.find("kept as")) << said;
        EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
        // One name left in the folder means that the file was moved and not copied, which frees
        // its old path for the next solve.
        std::vector<std::string> names = namesIn(dir.path());
        ASSERT_EQ(1u, names.size()) << c.what;
        EXPECT_TRUE(std::regex_match(names[0], std::regex("puzzles\\.bad-\\d{8}-\\d{6}")))
            << names[0];
        EXPECT_EQ(c.bytes, contents(dir.file(names[0]))) << c.what;
        EXPECT_EQ(0, store.progress().count());
        // After the set-aside the store goes on from an empty progress and writes a new file at
        // the same path.
        store.recordSolve("1-03", 1);
        EXPECT_EQ("trimarble puzzles 1\n1-03 1\nend\n", contents(path)) << c.what;
    }
}

// A folder where the file should be is never opened nor set aside: solves
// hold for the run.
TEST(PuzzleProgressTest, AFolderInThePlaceOfTheFileKeepsSolvesForTheRun) {
    TempDir dir;
    const std::string path = dir.file("puzzles");
    ASSERT_EQ(0, mkdir(path.c_str(), 0700));
    PuzzleStore store(path, FileLayer::system());
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, store.load());
    // Nothing can be saved over a folder, yet the solve must stay in memory, as the last check
    // shows.
    store.recordSolve("1-01", 1);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, said.find("puzzle progress")) << said;
    EXPECT_EQ(1, store.progress().fewestPairs("1-01"));
}

}  // namespace
