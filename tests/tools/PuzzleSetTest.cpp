// The game's puzzle set as shipped in data/puzzles: every puzzle solved again
// by the solver, its stored facts and solution checked with the real rules,
// the set's groups and grading checked, and a few puzzles made again by the
// maker to the same bytes.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/FileLayer.h"
#include "game/records/PuzzleFile.h"
#include "game/records/PuzzleLoader.h"
#include "game/rules/PuzzlePlayer.h"
#include "game/rules/PuzzleSolver.h"
#include "tests/support/FolderFiles.h"
#include "tools/puzzles/PuzzleMaker.h"

namespace {

const std::string Folder = TRIMARBLE_PUZZLE_DIR;

std::vector<std::string> shippedNames() {
    std::vector<std::string> names;
    for (const std::string& name : namesIn(Folder)) {
        if (name.size() > 7 && name.compare(name.size() - 7, 7, ".puzzle") == 0) {
            names.push_back(name);
        }
    }
    return names;
}

class ShippedPuzzle : public testing::TestWithParam<std::string> {};

std::string testName(const testing::TestParamInfo<std::string>& info) {
    std::string name = info.param.substr(0, info.param.size() - 7);
    for (char& c : name) {
        if (c == '-') {
            c = '_';
        }
    }
    return "puzzle_" + name;
}

}  // namespace

TEST_P(ShippedPuzzle, SolvesAsItsFileSays) {
    const std::string name = GetParam();
    Puzzle puzzle;
    int line = 0;
    ASSERT_EQ(parsePuzzle(contents(Folder + "/" + name), &puzzle, &line), PuzzleRead)
        << "line " << line;
    EXPECT_EQ(std::to_string(puzzle.group), name.substr(0, name.find('-')))
        << "the file's group is not its name's";

    PuzzleSolver solver;
    PuzzleSearch found;
    ASSERT_EQ(solver.solve(puzzle.well, puzzle.pairs, &found), 1);
    EXPECT_EQ(found.solutions, puzzle.solutions);
    EXPECT_EQ(found.chainNeeded, puzzle.chainNeeded);
    EXPECT_EQ(found.fewestPairs, puzzle.pairs.count) << "a solution leaves pairs unused";

    const int count = puzzle.pairs.count;
    EXPECT_EQ(PuzzleSolver::clears(puzzle.well, puzzle.pairs, puzzle.solution, count), 1);
    PlayRules ended;
    EXPECT_EQ(PuzzlePlayer::solves(puzzle, puzzle.solution, count, &ended), 1);
    EXPECT_GE(ended.longestChain, puzzle.chainNeeded);

    int lowest = 0;
    int highest = 0;
    PuzzleMaker::groupBand(puzzle.group, &lowest, &highest);
    EXPECT_GE(puzzle.difficulty(), lowest);
    EXPECT_LE(puzzle.difficulty(), highest);
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedPuzzle, testing::ValuesIn(shippedNames()), testName);

// The folder holds the maker's set, no more and no less, read whole by the
// game's loader, in groups that get harder from puzzle to puzzle, with no
// puzzle twice.
TEST(PuzzleSet, HoldsFourGroupsOfRisingDifficulty) {
    std::vector<std::string> expected;
    for (int i = 0; i < PuzzleMaker::SlotCount; ++i) {
        const std::string file = PuzzleMaker::fileName(PuzzleMaker::slot(i));
        expected.push_back(file.substr(0, file.size() - 7));
    }
    std::vector<std::string> files;
    for (const std::string& name : expected) {
        files.push_back(name + ".puzzle");
    }
    EXPECT_EQ(namesIn(Folder), files) << "data/puzzles holds other files than the set's";
    std::vector<Puzzle> puzzles;
    std::vector<std::string> names;
    testing::internal::CaptureStderr();
    PuzzleLoader::loadFolder(FileLayer::system(), Folder, &puzzles, &names);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(names, expected);
    ASSERT_GE(puzzles.size(), 40u);

    int perGroup[Puzzle::Groups + 1] = {};
    std::set<std::string> seen;
    for (size_t i = 0; i < puzzles.size(); ++i) {
        const Puzzle& puzzle = puzzles[i];
        SCOPED_TRACE(names[i]);
        ASSERT_GE(puzzle.group, 1);
        ASSERT_LE(puzzle.group, Puzzle::Groups);
        ++perGroup[puzzle.group];
        if (i > 0) {
            EXPECT_GE(puzzle.group, puzzles[i - 1].group);
            EXPECT_GE(puzzle.difficulty(), puzzles[i - 1].difficulty());
        }
        // The well and the pairs make the puzzle; its file's text past them
        // is its solution and facts.
        const std::string text = formatPuzzle(puzzle);
        EXPECT_TRUE(seen.insert(text.substr(0, text.find("moves"))).second) << "a puzzle twice";
    }
    for (int group = 1; group <= Puzzle::Groups; ++group) {
        EXPECT_GE(perGroup[group], 10) << "group " << group;
    }
}

// The maker makes a slot's puzzle alone, whatever else it makes: a few
// slots made here give their files' bytes.
TEST(PuzzleSet, TheMakerMakesShippedPuzzlesAgainByteForByte) {
    for (const char* name : {"1-01", "1-12", "2-01", "2-12"}) {
        SCOPED_TRACE(name);
        int found = 0;
        for (int i = 0; i < PuzzleMaker::SlotCount; ++i) {
            const PuzzleSlot slot = PuzzleMaker::slot(i);
            if (PuzzleMaker::fileName(slot) != std::string(name) + ".puzzle") {
                continue;
            }
            found = 1;
            Puzzle made;
            ASSERT_EQ(PuzzleMaker::make(slot, &made), 1);
            EXPECT_EQ(formatPuzzle(made), contents(Folder + "/" + name + ".puzzle"));
        }
        EXPECT_EQ(found, 1);
    }
}
