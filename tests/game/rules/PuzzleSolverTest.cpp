#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "game/rules/PuzzlePlayer.h"
#include "game/rules/PuzzleSolver.h"
#include "tests/game/BoardPicture.h"

namespace {

const int Red = 0;
const int Blue = 1;
const int LightBlue = 3;
const int Yellow = 4;

PairList pairsOf(std::initializer_list<std::pair<int, int>> colours) {
    PairList pairs;
    for (const auto& pair : colours) {
        pairs.add(pair.first, pair.second);
    }
    return pairs;
}

// What trying every sequence one by one finds, without the search's memory
// of wells or its counting of colours: the count of sequences that clear the
// well and the least longest chain among them.
struct Tally {
    long long solutions = 0;
    int chainNeeded = INT_MAX;
};

void tryEvery(const Board& well, const PairList& pairs, int depth, int longest, Tally* tally) {
    for (int column = 0; column <= PuzzleMove::LastColumn; ++column) {
        for (int swapped = 0; swapped <= (pairs.sameColours(depth) ? 0 : 1); ++swapped) {
            Board next(well);
            int chain = 0;
            if (!PuzzleSolver::place(next, pairs.left[depth], pairs.right[depth],
                                     PuzzleMove{column, swapped}, &chain)) {
                continue;
            }
            const int worst = std::max(longest, chain);
            Board empty;
            if (showWell(next) == showWell(empty)) {
                ++tally->solutions;
                tally->chainNeeded = std::min(tally->chainNeeded, worst);
            } else if (depth + 1 < pairs.count && !Pair::topBlocked(next)) {
                tryEvery(next, pairs, depth + 1, worst, tally);
            }
        }
    }
}

struct SolverCase {
    const char* name;
    Picture well;
    PairList pairs;
};

// Wells with a solution: made by hand with one in mind, or kept from the
// puzzle maker's candidates for their rolls and chains.
const std::vector<SolverCase>& solvableCases() {
    static const std::vector<SolverCase> cases = {
        {"two triangles, a pair of one colour for each",
         {"RrRr..BbBb...."},
         pairsOf({{Red, Red}, {Blue, Blue}})},
        {"a yellow clear first, then every blue at once",
         {"....BbBb....Yy", "..BbBbBb.YyYy."},
         pairsOf({{Yellow, Blue}, {Blue, Blue}})},
        {"three pairs and a chain",
         {"...Ll.........", "...Ll.........", "..LlBb........", "..BbBbRr......"},
         pairsOf({{Blue, Red}, {LightBlue, Blue}, {Red, Red}})},
        {"one pair, two colours",
         {"Rr............", ".RrLlLlLl....."},
         pairsOf({{Red, LightBlue}})},
        {"a chain of two needed",
         {"............Ll", "............Ll", "..........LlLl", ".........LlYy."},
         pairsOf({{Yellow, Yellow}, {LightBlue, Yellow}})},
    };
    return cases;
}

}  // namespace

// The search's count, chain and first solution agree with trying every
// sequence one at a time, and the solution it names clears the well in the
// board's rules and in the game itself.
TEST(PuzzleSolver, FindsPlantedSolutionsAndCountsThemAsTryingEveryOneDoes) {
    for (const SolverCase& c : solvableCases()) {
        SCOPED_TRACE(c.name);
        Puzzle puzzle;
        ASSERT_EQ(drawWell(puzzle.well, c.well), "");
        puzzle.pairs = c.pairs;

        Tally every;
        tryEvery(puzzle.well, puzzle.pairs, 0, 0, &every);
        ASSERT_GT(every.solutions, 0) << "the case has no solution to find";

        PuzzleSolver solver;
        PuzzleSearch found;
        ASSERT_EQ(solver.solve(puzzle.well, puzzle.pairs, &found), 1);
        EXPECT_EQ(found.solutions, every.solutions);
        EXPECT_EQ(found.chainNeeded, every.chainNeeded);
        EXPECT_EQ(found.sequences, Puzzle::placementSequences(puzzle.pairs));
        EXPECT_GT(found.wellsSettled, 0);
        ASSERT_GE(found.firstLength, found.fewestPairs);
        EXPECT_EQ(PuzzleSolver::clears(puzzle.well, puzzle.pairs, found.first, found.firstLength),
                  1);
        EXPECT_EQ(PuzzlePlayer::solves(puzzle, found.first, found.firstLength), 1);
    }
}

// One ball changed in each solvable well, so that it cannot be cleared any
// more (trying every sequence finds none): the search finds none either.
TEST(PuzzleSolver, RejectsAWellMadeUnsolvableByOneChangedBall) {
    struct Change {
        const char* name;
        int column;
        int row;
        int colour;
    };
    const Change changes[] = {
        {"a red beside the red triangle's place turned blue", 0, 10, Blue},
        {"the leftmost blue turned yellow", 2, 10, Yellow},
        {"the top light blue turned blue", 3, 7, Blue},
        {"the rightmost light blue turned red", 7, 10, Red},
        {"the bottom light blue turned yellow", 9, 10, Yellow},
    };
    ASSERT_EQ(std::size(changes), solvableCases().size());
    for (size_t i = 0; i < solvableCases().size(); ++i) {
        const SolverCase& c = solvableCases()[i];
        SCOPED_TRACE(std::string(c.name) + ": " + changes[i].name);
        Board well;
        ASSERT_EQ(drawWell(well, c.well), "");
        ASSERT_TRUE(Board::isBall(well.cell(changes[i].column, changes[i].row)));
        well.removeBall(changes[i].column, changes[i].row);
        ASSERT_EQ(well.placeBall(changes[i].column, changes[i].row, changes[i].colour, 0), 1);

        // Every colour keeps three balls or more, so counting them cannot
        // tell: the search must find that no placement works.
        int balls[Board::Colours] = {};
        for (int row = 0; row < Board::Rows; ++row) {
            for (int column = 0; column < Board::Columns; ++column) {
                const int code = well.cell(column, row);
                balls[Board::isBall(code) ? code : 0] += Board::isBall(code);
            }
        }
        for (int pair = 0; pair < c.pairs.count; ++pair) {
            ++balls[c.pairs.left[pair]];
            ++balls[c.pairs.right[pair]];
        }
        for (int count : balls) {
            ASSERT_TRUE(count == 0 || count >= 3);
        }
        Tally every;
        tryEvery(well, c.pairs, 0, 0, &every);
        ASSERT_EQ(every.solutions, 0) << "the change left a solution:\n" << showWell(well);

        PuzzleSolver solver;
        PuzzleSearch found;
        EXPECT_EQ(solver.solve(well, c.pairs, &found), 0);
        EXPECT_EQ(found.solutions, 0);
        EXPECT_EQ(found.firstLength, 0);
        EXPECT_EQ(found.chainNeeded, 0);
    }
}

// Nothing to search: no pairs, nothing in the well, or no room for a pair.
TEST(PuzzleSolver, FindsNothingWithoutPairsBallsOrRoom) {
    Board well;
    ASSERT_EQ(drawWell(well, {"RrRr.........."}), "");
    Board empty;
    Board blocked;
    Picture column;
    for (int row = 0; row < Board::Rows; ++row) {
        column.push_back("......Rr......");
    }
    ASSERT_EQ(drawWell(blocked, column), "");
    const PairList red = pairsOf({{Red, Red}});
    struct Case {
        const char* name;
        const Board* well;
        PairList pairs;
    } cases[] = {
        {"no pairs", &well, PairList()},
        {"an empty well", &empty, red},
        {"the top blocked", &blocked, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzleSolver solver;
        PuzzleSearch found;
        EXPECT_EQ(solver.solve(*c.well, c.pairs, &found), 0);
        EXPECT_EQ(found.solutions, 0);
    }
    // With its red pair, the first well clears at once: the control.
    PuzzleSolver solver;
    PuzzleSearch found;
    EXPECT_EQ(solver.solve(well, red, &found), 1);
}

// --- checking a solution ---

// A puzzle's moves played two ways, through the board's rules as the search
// plays them and through the game with the actions a player would hold: both
// say whether the moves clear the well, and they agree.
TEST(PuzzleSolver, ChecksMovesThroughTheRulesAndTheGame) {
    Puzzle puzzle;
    ASSERT_EQ(drawWell(puzzle.well, {"....BbBb....Yy", "..BbBbBb.YyYy."}), "");
    puzzle.pairs = pairsOf({{Yellow, Blue}, {Blue, Blue}});
    struct Case {
        const char* name;
        std::vector<PuzzleMove> moves;
        int clears;
    };
    const Case cases[] = {
        {"the yellow triangle, then the blue one", {{8, 1}, {3, 0}}, 1},
        {"swapping a pair of one colour changes nothing", {{8, 1}, {3, 1}}, 1},
        {"the first pair as dealt leaves a yellow beside the blue", {{8, 0}, {3, 0}}, 0},
        {"the blues first strand the yellows", {{3, 0}, {8, 1}}, 0},
        {"a move short", {{8, 1}}, 0},
        {"a move more than there are pairs", {{8, 1}, {3, 0}, {3, 0}}, 0},
        {"a column past the wall", {{8, 1}, {11, 0}}, 0},
        {"no moves", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int count = static_cast<int>(c.moves.size());
        EXPECT_EQ(PuzzleSolver::clears(puzzle.well, puzzle.pairs, c.moves.data(), count), c.clears);
        PlayRules ended;
        EXPECT_EQ(PuzzlePlayer::solves(puzzle, c.moves.data(), count, &ended), c.clears);
        if (c.clears) {
            EXPECT_EQ(ended.puzzleSolved(), 1);
            EXPECT_EQ(ended.pairsDropped, puzzle.pairs.count);
            EXPECT_EQ(ended.events().countOf(PlayEventKind::GameOver), 1);
        }
    }
}

// A column the pair cannot slide to along the top row is refused: a ball
// there stands in its way.
TEST(PuzzleSolver, APairSlidesOnlyAlongAnOpenTopRow) {
    Picture rows(Board::Rows, "..............");
    rows[0] = "..Rr..........";
    for (int row = 1; row < Board::Rows; ++row) {
        rows[row] = "..Bb..........";
    }
    Board well;
    ASSERT_EQ(drawWell(well, rows), "");
    for (int column = 0; column <= PuzzleMove::LastColumn; ++column) {
        Board played(well);
        int chain = 0;
        EXPECT_EQ(PuzzleSolver::place(played, Yellow, Yellow, PuzzleMove{column, 0}, &chain),
                  column >= 4 ? 1 : 0)
            << "column " << column;
    }
}

// --- grading ---

// A puzzle's difficulty is the whole bits of placement sequences per
// solution, and three more for each chain beyond the first it needs.
TEST(Puzzle, DifficultyCountsTheRarityOfSolutionsAndTheChainsNeeded) {
    struct Case {
        const char* name;
        PairList pairs;
        long long solutions;
        int chainNeeded;
        int difficulty;
    };
    const Case cases[] = {
        {"every one of 11 placements solves", pairsOf({{Red, Red}}), 11, 1, 0},
        {"11 of 22", pairsOf({{Red, Blue}}), 11, 1, 1},
        {"3 of 11: 3.7 sequences a solution", pairsOf({{Red, Red}}), 3, 1, 1},
        {"1 of 22", pairsOf({{Red, Blue}}), 1, 1, 4},
        {"1 of 22 with a chain of two", pairsOf({{Red, Blue}}), 1, 2, 7},
        {"1 of 22 with a chain of three", pairsOf({{Red, Blue}}), 1, 3, 10},
        {"2 of 484", pairsOf({{Red, Blue}, {Yellow, Blue}}), 2, 1, 7},
        {"1 of 234256", pairsOf({{Red, Blue}, {Red, Blue}, {Red, Blue}, {Red, Blue}}), 1, 1, 17},
        {"no solution counted", pairsOf({{Red, Blue}}), 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Puzzle puzzle;
        puzzle.pairs = c.pairs;
        puzzle.solutions = c.solutions;
        puzzle.chainNeeded = c.chainNeeded;
        EXPECT_EQ(puzzle.difficulty(), c.difficulty);
    }
}
