#include <gtest/gtest.h>

#include <cctype>
#include <cstring>

#include "game/rules/Board.h"
#include "game/rules/RuleExamples.h"
#include "tests/game/BoardPicture.h"

// The rules page draws these wells under their captions; each case runs one
// through the board's own steps and checks that it does what its caption
// says, so the page cannot show a rule the game does not follow.

namespace {

// Steps a board to rest as the play screen does, and answers the longest
// chain seen on the way (the board's own count is 0 again at rest).
int settleCounting(Board& board) {
    int longest = 0;
    for (int i = 0; i < 1000 && board.step(1); ++i) {
        longest = board.chain() > longest ? board.chain() : longest;
    }
    return longest;
}

int ballCount(const Board& board) {
    int count = 0;
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            count += Board::isBall(board.cell(column, row)) ? 1 : 0;
        }
    }
    return count;
}

int capitals(int index) {
    int count = 0;
    for (int line = 0; line < RuleExamples::rows(index); ++line) {
        for (const char* c = RuleExamples::example(index).rows[line]; *c; ++c) {
            count += std::isupper(static_cast<unsigned char>(*c)) ? 1 : 0;
        }
    }
    return count;
}

struct Case {
    int index;
    const char* caption;
    int shows;
    Picture atRest;  // the well once the example has settled
    int longestChain;
};

const Case Cases[] = {
    {0, "CLEARS", RuleExamples::Clears, {}, 1},
    {1, "NO CLEAR", RuleExamples::NoClear, {"....RrRrRr...."}, 0},
    {2, "NO CLEAR", RuleExamples::NoClear, {"....Rr........", "....RrRr......"}, 0},
    {3, "ROLLS", RuleExamples::Rolls, {"....GgYy......"}, 0},
    {4, "STAYS", RuleExamples::Stays, {".....Yy.......", "....Gg.Bb....."}, 0},
    {5, "CHAIN", RuleExamples::Chain, {}, 2},
};

}  // namespace

TEST(RuleExamplesTest, EveryExampleDoesWhatItsCaptionSays) {
    ASSERT_EQ(sizeof Cases / sizeof Cases[0], static_cast<size_t>(RuleExamples::Count));
    for (const Case& c : Cases) {
        SCOPED_TRACE(c.caption);
        const RuleExamples::Example& example = RuleExamples::example(c.index);
        EXPECT_STREQ(example.caption, c.caption);
        EXPECT_EQ(example.shows, c.shows);
        Board board;
        ASSERT_EQ(RuleExamples::build(c.index, &board), 1);
        EXPECT_EQ(ballCount(board), capitals(c.index)) << "every ball of the picture placed";
        const std::string built = showWell(board);
        const int longest = settleCounting(board);
        EXPECT_EQ(showWell(board), showPicture(c.atRest)) << "built:\n" << built;
        EXPECT_EQ(longest, c.longestChain);
    }
}

// What the page draws as the example's picture is a moment of play: nothing
// rolls or falls before the first match, except the ball that is shown
// rolling, which must roll (move sideways) before it falls.
TEST(RuleExamplesTest, OnlyTheRollingBallMovesBeforeTheFirstMatch) {
    for (int index = 0; index < RuleExamples::Count; ++index) {
        const RuleExamples::Example& example = RuleExamples::example(index);
        SCOPED_TRACE(example.caption);
        Board board;
        RuleExamples::build(index, &board);
        const std::string built = showWell(board);
        Board rolled(board);
        ASSERT_EQ(rolled.step(1), 1);
        ASSERT_EQ(rolled.state(), Board::Fall);
        if (example.shows == RuleExamples::Rolls) {
            EXPECT_NE(showWell(rolled), built) << "the Roll step moves it";
            EXPECT_EQ(ballCount(rolled), ballCount(board));
        } else {
            EXPECT_EQ(showWell(rolled), built);
            ASSERT_EQ(RuleExamples::stepToClear(&board, 1), 1);
            EXPECT_EQ(showWell(board), built);
        }
    }
}

// A shape that is no triangle still touches: the three balls are one
// touching group, so only their shape keeps them from clearing.
TEST(RuleExamplesTest, TheShapesThatDoNotClearAreThreeTouchingBalls) {
    for (int index = 0; index < RuleExamples::Count; ++index) {
        if (RuleExamples::example(index).shows != RuleExamples::NoClear) {
            continue;
        }
        Board board;
        RuleExamples::build(index, &board);
        ASSERT_EQ(ballCount(board), 3);
        const int row = Board::Rows - 1;
        EXPECT_EQ(
            board.markGroup(RuleExamples::Left, row, board.cell(RuleExamples::Left, row), 0, 1), 3)
            << RuleExamples::example(index).rows[0];
    }
}

// The page's second chain picture is the well where the second clear is
// found: stepping on from it marks a group as link 2 of the chain.
TEST(RuleExamplesTest, TheChainReachesItsSecondClear) {
    for (int index = 0; index < RuleExamples::Count; ++index) {
        if (RuleExamples::example(index).shows != RuleExamples::Chain) {
            continue;
        }
        Board board;
        RuleExamples::build(index, &board);
        ASSERT_EQ(RuleExamples::stepToClear(&board, 2), 1);
        const std::string secondStage = showWell(board);
        EXPECT_EQ(ballCount(board), 3) << secondStage;
        ASSERT_EQ(board.step(1), 1);
        EXPECT_EQ(board.groupsMarked(), 1) << secondStage;
        EXPECT_EQ(board.chain(), 2);
        EXPECT_EQ(RuleExamples::settle(&board), 2);
        EXPECT_EQ(ballCount(board), 0);
    }
}

TEST(RuleExamplesTest, FirstFindsTheExampleOfEachThingShown) {
    for (int shows : {RuleExamples::Clears, RuleExamples::NoClear, RuleExamples::Rolls,
                      RuleExamples::Stays, RuleExamples::Chain}) {
        const int index = RuleExamples::first(shows);
        ASSERT_GE(index, 0) << shows;
        EXPECT_EQ(RuleExamples::example(index).shows, shows);
        for (int before = 0; before < index; ++before) {
            EXPECT_NE(RuleExamples::example(before).shows, shows);
        }
    }
    EXPECT_EQ(RuleExamples::first(99), -1);
}

TEST(RuleExamplesTest, AnIndexOutOfRangeBuildsNothing) {
    for (int index : {-1, RuleExamples::Count}) {
        Board board;
        board.placeBall(0, 10, 0, 0);
        EXPECT_EQ(RuleExamples::build(index, &board), 0);
        EXPECT_EQ(ballCount(board), 0);
        EXPECT_EQ(RuleExamples::settle(&board), 0);
    }
}
