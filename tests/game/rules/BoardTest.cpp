/*
 * Drives the board through small wells drawn as text and compares the well that results with
 * another drawing, so a failure shows both as pictures. A picture's last string is the floor, row
 * 10, and a ball is an upper-case left half followed by its lower-case right half. Stepping goes
 * from Roll to Fall, back to Roll while balls drop, then with matching on to Match, and through
 * Clear to Roll again when a group was marked. A step that answers 0 ends the settling. Grid 0 is
 * the well the steps work on; grid 1 is a scratch grid, read here by copying it over grid 0 of a
 * spare board.
 */
#include <gtest/gtest.h>

#include <vector>

#include "game/rules/Board.h"
#include "tests/game/BoardPicture.h"

namespace {

// A board holding a drawn well; the picture must be a valid one.
void drawOrFail(Board& board, const Picture& rows, int grid = 0) {
    // Short pictures are filled up from the floor, so a single string describes row 10. ASSERT_EQ
    // returns from this helper alone: after a bad picture the failure is recorded, but the calling
    // test still runs on.
    const std::string problem = drawWell(board, rows, grid);
    ASSERT_EQ(problem, "") << showPicture(rows);
}

// Grid 1 as text: copied over grid 0 of a spare board.
std::string showScratch(const Board& board) {
    // cell() reads grid 0 and nothing else, so grid 1 has to be copied there to be seen. Doing
    // that on a copy keeps the well of the board under test as it was.
    Board copy(board);
    copy.copyGrid(1, 0);
    return showWell(copy);
}

// Codes of left halves. The matching right half is the code plus Board::Colours, so Red's is 6 and
// Blue's is 7.
const int Red = 0;
const int Blue = 1;

}  // namespace

// --- construction and cells ---

TEST(BoardTest, StartsEmptyAtRollWithZeroCountersAndOneReference) {
    Board board;
    EXPECT_EQ(showWell(board), showPicture({}));
    EXPECT_EQ(showScratch(board), showPicture({}));
    EXPECT_EQ(board.state(), Board::Roll);
    EXPECT_EQ(board.groupsMarked(), 0);
    EXPECT_EQ(board.ballsFell(), 0);
    EXPECT_EQ(board.chain(), 0);
    EXPECT_EQ(board.clearedCount(), 0);
    EXPECT_EQ(board.referenceCount(), 1);
}

// A ball of code 2 at column 3 takes two cells: 2 at column 3 and 2 + 6 = 8 at column 4. The
// positions read afterwards lie one past each edge, since columns run from 0 to 13 and rows from 0
// to 10, plus one far outside on both axes.
TEST(BoardTest, CellReadsGridZeroAndOutsideTheWellReadsOutOfRange) {
    Board board;
    ASSERT_EQ(board.placeBall(3, 7, 2, 0), 1);
    EXPECT_EQ(board.cell(3, 7), 2);
    EXPECT_EQ(board.cell(4, 7), 8);
    EXPECT_EQ(board.cell(3, 8), Board::Empty);
    EXPECT_EQ(board.cell(4, 6), Board::Empty);
    for (auto position : {std::pair{-1, 0}, std::pair{14, 0}, std::pair{0, -1}, std::pair{0, 11},
                          std::pair{-5, 20}}) {
        EXPECT_EQ(board.cell(position.first, position.second), Board::OutOfRange)
            << position.first << "," << position.second;
    }
}

// One call of placeBall on an empty board and what it must leave behind. A result of 0 means
// refused, and rightHalf is then not looked at.
struct PlaceCase {
    const char* name;
    int column;
    int row;
    int code;
    int grid;
    int result;
    int rightHalf;  // what (column + 1, row) holds afterwards when placed
};

TEST(BoardTest, PlaceBallWritesThePartnerCodeOrRefuses) {
    // The partner depends on the code: a colour adds 6, so void writes 5 and 11; Marked is paired
    // with MarkedRight; any other code, such as 42, goes into both halves unchanged. Column 13 is
    // inside the well but still refused, because the right half would need column 14.
    const PlaceCase cases[] = {
        {"Red", 0, 10, 0, 0, 1, 6},
        {"void", 12, 0, 5, 0, 1, 11},
        {"marked", 5, 5, Board::Marked, 0, 1, Board::MarkedRight},
        {"other code unchanged", 5, 5, 42, 0, 1, 42},
        {"into grid 1", 5, 5, 3, 1, 1, 9},
        {"left of the well", -1, 5, 0, 0, 0, 0},
        {"right half past the wall", 13, 5, 0, 0, 0, 0},
        {"above the well", 4, -1, 0, 0, 0, 0},
        {"below the floor", 4, 11, 0, 0, 0, 0},
        {"no such grid", 4, 4, 0, 2, 0, 0},
        {"negative grid", 4, 4, 0, -1, 0, 0},
    };
    for (const PlaceCase& c : cases) {
        Board board;
        EXPECT_EQ(board.placeBall(c.column, c.row, c.code, c.grid), c.result) << c.name;
        // Brings the grid that was written to where cell() and showWell() can read it. For the
        // other cases this copies grid 0 onto itself, which changes nothing.
        board.copyGrid(c.grid == 1 ? 1 : 0, 0);
        if (c.result) {
            EXPECT_EQ(board.cell(c.column, c.row), c.code) << c.name;
            EXPECT_EQ(board.cell(c.column + 1, c.row), c.rightHalf) << c.name;
        } else {
            EXPECT_EQ(showWell(board), showPicture({})) << c.name;
        }
    }
}

// The Red ball covers columns 2 and 3, so a ball placed at column 1, 2 or 3 would share at least
// one cell with it. Columns 4 and 0 are the nearest that fit on either side, and a refused call
// must not leave half a ball behind.
TEST(BoardTest, PlaceBallRefusesWhereEitherHalfIsTaken) {
    Board board;
    drawOrFail(board, {"..Rr.........."});
    const Board before(board);
    EXPECT_EQ(board.placeBall(1, 10, 1, 0), 0);  // would cover the Red left half
    EXPECT_EQ(board.placeBall(3, 10, 1, 0), 0);  // would cover its right half
    EXPECT_EQ(board.placeBall(2, 10, 1, 0), 0);
    EXPECT_EQ(showWell(board), showWell(before));
    EXPECT_EQ(board.placeBall(4, 10, 1, 0), 1);
    EXPECT_EQ(board.placeBall(0, 10, 1, 0), 1);
    EXPECT_EQ(showWell(board), showPicture({"BbRrBb........"}));
}

TEST(BoardTest, ClearAndCopyTouchOnlyTheGridsNamed) {
    Board board;
    drawOrFail(board, {"Rr............"}, 0);
    drawOrFail(board, {"..........Gg.."}, 1);

    // Copying a grid onto itself, or to or from an index other than 0 and 1, must do nothing.
    for (auto indices : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 0}, std::pair{1, -1}}) {
        board.copyGrid(indices.first, indices.second);
        EXPECT_EQ(showWell(board), showPicture({"Rr............"}));
        EXPECT_EQ(showScratch(board), showPicture({"..........Gg.."}));
    }
    board.clearGrid(2);
    board.clearGrid(-1);
    EXPECT_EQ(showWell(board), showPicture({"Rr............"}));

    board.clearGrid(1);
    EXPECT_EQ(showWell(board), showPicture({"Rr............"}));
    EXPECT_EQ(showScratch(board), showPicture({}));

    // copyGrid takes the source first and the target second. Clearing grid 0 afterwards shows that
    // grid 1 holds its own copy of the cells.
    board.copyGrid(0, 1);
    board.clearGrid(0);
    EXPECT_EQ(showWell(board), showPicture({}));
    EXPECT_EQ(showScratch(board), showPicture({"Rr............"}));
    EXPECT_EQ(board.state(), Board::Roll);
}

TEST(BoardTest, RemoveBallEmptiesBothHalvesAndNothingElse) {
    Board board;
    drawOrFail(board, {"RrGg..........", "BbYy.........."});
    drawOrFail(board, {"Vv............"}, 1);
    // The position given is that of the left half; columns 2 and 3 are both emptied.
    board.removeBall(2, 10);
    EXPECT_EQ(showWell(board), showPicture({"RrGg..........", "Bb............"}));
    // No ball's left half is ever in the last column or outside the well;
    // asking there changes nothing, not even the scratch grid beside it.
    board.removeBall(13, 10);
    board.removeBall(-1, 10);
    board.removeBall(0, 11);
    EXPECT_EQ(showWell(board), showPicture({"RrGg..........", "Bb............"}));
    EXPECT_EQ(showScratch(board), showPicture({"Vv............"}));
}

// --- roll and fall ---

struct StepCase {
    const char* name;
    Picture before;
    // An odd count ends after a roll and an even one after a fall, as long as no Match step is
    // reached.
    int steps;  // step(checkMatches) calls from a fresh board (which starts at Roll)
    int checkMatches;
    Picture after;
    // What the final call of step() answered; the answers before it are not compared.
    int lastResult;
    int state;
    int ballsFell;
};

// Each case gets a fresh board, so it starts at Roll and no counter carries over from the case
// before.
void runStepCases(const std::vector<StepCase>& cases) {
    for (const StepCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        drawOrFail(board, c.before);
        // A value step() is not expected to answer, so a case with no steps cannot pass by
        // accident.
        int result = -1;
        for (int i = 0; i < c.steps; ++i) {
            result = board.step(c.checkMatches);
        }
        EXPECT_EQ(showWell(board), showPicture(c.after)) << "before:\n" << showPicture(c.before);
        EXPECT_EQ(result, c.lastResult);
        EXPECT_EQ(board.state(), c.state);
        EXPECT_EQ(board.ballsFell(), c.ballsFell);
    }
}

// A ball held under just one half rolls one column, half its width, towards the other side. It
// needs both the cell beside it and the cell below that one to be free. In the first case Rr at
// columns 2 and 3 rests on Bb at 3 and 4, so it rolls to 1 and 2 and drops in the next step. Cases
// where a ball stays run two steps and end at Match, which shows that the fall moved nothing
// either. When two balls want the same cell, as with Rr and Yy both reaching for column 3, the
// left one gets it.
TEST(BoardTest, HalfSupportedBallsRollToTheOpenSideUnlessBlocked) {
    runStepCases({
        {"rests under its right half: rolls left",
         {"..Rr..........", "...Bb........."},
         1,
         1,
         {".Rr...........", "...Bb........."},
         1,
         Board::Fall,
         0},
        {"and drops in the following fall",
         {"..Rr..........", "...Bb........."},
         2,
         1,
         {"..............", ".RrBb........."},
         1,
         Board::Roll,
         1},
        {"low-left taken: stays",
         {"...Rr.........", ".Gg.Bb........"},
         2,
         1,
         {"...Rr.........", ".Gg.Bb........"},
         1,
         Board::Match,
         0},
        {"beside-left taken: stays",
         {"GgRr..........", "Bb.Yy........."},
         2,
         1,
         {"GgRr..........", "Bb.Yy........."},
         1,
         Board::Match,
         0},
        {"rests under its left half: rolls right",
         {"...Rr.........", "..Bb.........."},
         1,
         1,
         {"....Rr........", "..Bb.........."},
         1,
         Board::Fall,
         0},
        {"and drops in the following fall",
         {"...Rr.........", "..Bb.........."},
         2,
         1,
         {"..............", "..BbRr........"},
         1,
         Board::Roll,
         1},
        {"low-right taken: stays",
         {"...Rr.........", "..Bb.Gg......."},
         2,
         1,
         {"...Rr.........", "..Bb.Gg......."},
         1,
         Board::Match,
         0},
        {"beside-right taken: stays",
         {"...RrGg.......", "..Bb.YyLl....."},
         2,
         1,
         {"...RrGg.......", "..Bb.YyLl....."},
         1,
         Board::Match,
         0},
        {"supported under both halves by two balls: stays",
         {".Rr...........", "BbGg.........."},
         2,
         1,
         {".Rr...........", "BbGg.........."},
         1,
         Board::Match,
         0},
        {"the left wall holds a ball resting on its right half",
         {"Rr............", ".Bb..........."},
         2,
         1,
         {"Rr............", ".Bb..........."},
         1,
         Board::Match,
         0},
        {"the right wall holds a ball resting on its left half",
         {"............Rr", "...........Bb."},
         2,
         1,
         {"............Rr", "...........Bb."},
         1,
         Board::Match,
         0},
        {"two balls rolling into one cell: the left one moves",
         {".Rr.Yy........", "Bb...Gg......."},
         1,
         1,
         {"..RrYy........", "Bb...Gg......."},
         1,
         Board::Fall,
         0},
        {"and only the left one drops",
         {".Rr.Yy........", "Bb...Gg......."},
         2,
         1,
         {"....Yy........", "BbRr.Gg......."},
         1,
         Board::Roll,
         1},
        {"a staircase: each ball rolls half a column, the wall holds the top one",
         {"Rr............", ".Bb...........", "..Gg..........", "...Yy........."},
         1,
         1,
         {"Rr............", "Bb............", ".Gg...........", "...Yy........."},
         1,
         Board::Fall,
         0},
    });
}

TEST(BoardTest, LooseBallsFallOneRowPerFallStep) {
    // The stack starts at rows 5 to 7 with three empty rows below it.
    const Picture stack = {"Rr............", "Gg............", "Bb............",
                           "..............", "..............", ".............."};
    // A ball drops only if the cells below it were free before the step, so the one above a
    // falling ball waits for a step and a gap opens. Bb drops in falls 1 to 3, Gg in 2 to 4 and Rr
    // in 3 to 5. That is five roll/fall pairs; a sixth moves nothing and leads to Match, hence 12
    // steps for the last case. With step(0) the same idle fall answers 0 and goes back to Roll.
    runStepCases({
        {"a ball on the floor never moves",
         {"......Rr......"},
         2,
         1,
         {"......Rr......"},
         1,
         Board::Match,
         0},
        {"a ball on the floor settles with step(0)",
         {"......Rr......"},
         2,
         0,
         {"......Rr......"},
         0,
         Board::Roll,
         0},
        {"a ball under neither half drops but does not roll",
         {"..Rr..........", "..............", "Bb....Gg......"},
         1,
         1,
         {"..Rr..........", "..............", "Bb....Gg......"},
         1,
         Board::Fall,
         0},
        {"one row in one fall step",
         {"..Rr..........", "..............", "Bb....Gg......"},
         2,
         1,
         {"..............", "..Rr..........", "Bb....Gg......"},
         1,
         Board::Roll,
         1},
        {"the bottom of a stack drops first",
         stack,
         2,
         1,
         {"Rr............", "Gg............", "..............", "Bb............", "..............",
          ".............."},
         1,
         Board::Roll,
         1},
        {"the stack opens up as it falls",
         stack,
         4,
         1,
         {"Rr............", "..............", "Gg............", "..............", "Bb............",
          ".............."},
         1,
         Board::Roll,
         1},
        {"and closes at the floor",
         stack,
         12,
         1,
         {"..............", "..............", "..............", "Rr............", "Gg............",
          "Bb............"},
         1,
         Board::Match,
         0},
    });
}

// --- matching ---

struct MatchCase {
    // The well before must already be at rest, because the roll and the fall ahead of the Match
    // step may not move anything.
    const char* name;
    Picture before;
    Picture marked;  // the well after the Match step
    int result;
    int chain;
    int clearedCount;
};

// A match needs a triangle: two balls of one colour side by side and a third lying across their
// joint, above or below. Once there is one, every ball of that colour connected to it by touch is
// marked too. In the case with six marked, the Red pair at the right contains no triangle and a
// Green ball separates it from the group, so it stays.
TEST(BoardTest, TrianglesMarkTheirWholeTouchingGroup) {
    const MatchCase cases[] = {
        {"a triangle pointing up",
         {".Rr...........", "RrRr.........."},
         {".Xx...........", "XxXx.........."},
         1,
         1,
         3},
        {"a triangle pointing down",
         {".RrRr.........", "BbRrGg........"},
         {".XxXx.........", "BbXxGg........"},
         1,
         1,
         3},
        {"void matches itself like any colour",
         {".Vv...........", "VvVv.........."},
         {".Xx...........", "XxXx.........."},
         1,
         1,
         3},
        {"three in a row never match", {"RrRrRr........"}, {"RrRrRr........"}, 0, 0, 0},
        {"three stacked never match",
         {"Rr............", "Rr............", "Rr............"},
         {"Rr............", "Rr............", "Rr............"},
         0,
         0,
         0},
        {"three of mixed colours never match",
         {".Rr...........", "RrBb.........."},
         {".Rr...........", "RrBb.........."},
         0,
         0,
         0},
        {"a fourth ball straight above joins the group",
         {".Rr...........", ".Rr...........", "RrRr.........."},
         {".Xx...........", ".Xx...........", "XxXx.........."},
         1,
         1,
         4},
        {"side by side, offset and straight contacts join; another colour between does not",
         {"..Gg..........", ".RrRr.........", "RrRrGg...Rr...", "BbRrRrGgRrBb.."},
         {"..Gg..........", ".XxXx.........", "XxXxGg...Rr...", "BbXxXxGgRrBb.."},
         1,
         1,
         6},
        {"a group joined through another colour stays apart",
         {".Rr...........", "RrRrBbRr......"},
         {".Xx...........", "XxXxBbRr......"},
         1,
         1,
         3},
        {"two separate triangles in one step: one chain link, their sum cleared",
         {".Rr......Gg...", "RrRr....GgGg.."},
         {".Xx......Xx...", "XxXx....XxXx.."},
         1,
         1,
         6},
    };
    for (const MatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        drawOrFail(board, c.before);
        // Roll and fall, which both answer 1 here; the third step is the Match step under test.
        ASSERT_EQ(board.step(1), 1);
        ASSERT_EQ(board.step(1), 1);
        ASSERT_EQ(board.state(), Board::Match) << "the well must start at rest\n"
                                               << showWell(board);
        EXPECT_EQ(board.step(1), c.result);
        EXPECT_EQ(showWell(board), showPicture(c.marked)) << "before:\n" << showPicture(c.before);
        EXPECT_EQ(board.chain(), c.chain);
        EXPECT_EQ(board.clearedCount(), c.clearedCount);
        // groupsMarked() tells whether the step marked something, not how many groups: two
        // separate triangles still give 1.
        EXPECT_EQ(board.groupsMarked(), c.result);
        EXPECT_EQ(board.state(), c.result ? Board::Clear : Board::Roll);
        // Each colour's count is the balls of that colour the pictures show marked.
        Board before;
        // The stepped board has lost the colours under its marks, so the picture is drawn again on
        // a second board to look them up.
        drawOrFail(before, c.before);
        for (int32_t colour = 0; colour < Board::Colours; ++colour) {
            int marked = 0;
            for (int y = 0; y < Board::Rows; ++y) {
                for (int x = 0; x < Board::Columns; ++x) {
                    // Left halves alone carry a code below Board::Colours, so a marked ball is
                    // counted once although it fills two cells.
                    marked += before.cell(x, y) == colour && board.cell(x, y) == Board::Marked;
                }
            }
            // Runs over all six colours, so a colour with nothing marked must read 0.
            EXPECT_EQ(board.clearedOf(colour), marked) << "colour " << colour;
        }
    }
}

// Codes that are no colour have no count of their own.
TEST(BoardTest, OnlyColoursHaveAClearedCount) {
    Board board;
    drawOrFail(board, {".Rr...........", "RrRr.........."});
    // Stops right after the Match step, while the counts still stand. If nothing matched, step()
    // would answer 0 and the assertion would end the loop.
    while (!board.groupsMarked()) {
        ASSERT_EQ(board.step(1), 1);
    }
    ASSERT_EQ(board.clearedOf(0), 3);
    // A right half's code, red's among them, counts nothing either.
    for (int32_t code :
         {-1, Board::Colours, Board::Marked, Board::MarkedRight, Board::Empty, Board::OutOfRange}) {
        EXPECT_EQ(board.clearedOf(code), 0) << "code " << code;
    }
}

// Clearing is a step of its own and moves no ball. Gg was held up by the Red ball below its right
// half and is left hanging in row 8 until the following roll and fall.
TEST(BoardTest, ClearEmptiesTheMarkedBallsAndLeavesTheGapsToFall) {
    Board board;
    drawOrFail(board, {"Gg............", ".Rr...........", "RrRrBb........"});
    // Roll, fall and match; the fourth step is the clear.
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(board.step(1), 1);
    }
    ASSERT_EQ(showWell(board), showPicture({"Gg............", ".Xx...........", "XxXxBb........"}));
    EXPECT_EQ(board.step(1), 1);
    EXPECT_EQ(showWell(board), showPicture({"Gg............", "..............", "....Bb........"}));
    EXPECT_EQ(board.state(), Board::Roll);
    EXPECT_EQ(board.groupsMarked(), 0);
    EXPECT_EQ(board.chain(), 1);  // the chain goes on until a match step finds nothing
    EXPECT_EQ(board.clearedCount(), 3);
}

TEST(BoardTest, AMatchStepFindingNothingEndsTheChainAndLeavesTheWell) {
    Board board;
    drawOrFail(board, {".Rr...........", "RrRrBb........"});
    for (int i = 0; i < 4; ++i) {
        ASSERT_EQ(board.step(1), 1);  // roll, fall, match, clear
    }
    ASSERT_EQ(board.chain(), 1);
    ASSERT_EQ(board.clearedCount(), 3);
    EXPECT_EQ(board.step(1), 1);  // roll
    EXPECT_EQ(board.step(1), 1);  // fall: nothing moves
    EXPECT_EQ(board.state(), Board::Match);
    // Bb on the floor is all that is left, so this Match step has nothing to find and must change
    // the counters and the state but not the picture.
    const std::string rest = showWell(board);
    EXPECT_EQ(board.step(1), 0);
    EXPECT_EQ(showWell(board), rest);
    EXPECT_EQ(board.chain(), 0);
    EXPECT_EQ(board.clearedCount(), 0);
    EXPECT_EQ(board.groupsMarked(), 0);
    EXPECT_EQ(board.state(), Board::Roll);
}

// With step(0) the Match state is not entered, so a complete triangle stays in place. The answer 0
// does not lock the board: each round starts again from Roll with the same result.
TEST(BoardTest, WithoutMatchingAFallThatMovesNothingEndsAtRoll) {
    Board board;
    const Picture triangle = {".Rr...........", "RrRr.........."};
    drawOrFail(board, triangle);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(board.step(0), 1);
        EXPECT_EQ(board.state(), Board::Fall);
        EXPECT_EQ(board.step(0), 0);
        EXPECT_EQ(board.state(), Board::Roll);
    }
    EXPECT_EQ(showWell(board), showPicture(triangle));
    EXPECT_EQ(board.chain(), 0);
    EXPECT_EQ(board.groupsMarked(), 0);
}

// The Blue ball above the Red triangle drops after the clear and completes a
// Blue triangle pointing down; the ball on top of it joins the group.
TEST(BoardTest, AChainCountsEveryMatchAndItsRunningTotal) {
    Board board;
    drawOrFail(board, {"...Bb.........", "...Bb.........", ".Yy.Rr........", ".BbRrRr.......",
                       "GgBbGgYy......"});
    // The counters as read just after one successful Match step, together with the score summed up
    // to that point.
    struct Link {
        int chain;
        int clearedCount;
        int score;
        int reds, blues;
    };
    std::vector<Link> links;
    int score = 0;
    int steps = 0;
    const int32_t red = 0;
    const int32_t blue = 1;
    while (board.step(1)) {
        ASSERT_LT(++steps, 100) << showWell(board);
        // The counters have to be read here, straight after the step: the following clear sets
        // groupsMarked() back to 0, and the Match step that ends the chain resets the rest.
        if (board.groupsMarked()) {
            // clearedCount() is the total of the whole chain, not of the latest match. The first
            // link gives 3 * 1 = 3. The second marks 4 more balls, so it adds (3 + 4) * 2 = 14 and
            // the score becomes 17.
            score += board.clearedCount() * board.chain();
            links.push_back({board.chain(), board.clearedCount(), score, board.clearedOf(red),
                             board.clearedOf(blue)});
        }
    }
    ASSERT_EQ(links.size(), 2u);
    EXPECT_EQ(links[0].chain, 1);
    EXPECT_EQ(links[0].clearedCount, 3);
    EXPECT_EQ(links[0].score, 3);
    EXPECT_EQ(links[0].reds, 3);
    EXPECT_EQ(links[0].blues, 0);
    EXPECT_EQ(links[1].chain, 2);
    EXPECT_EQ(links[1].clearedCount, 7);
    EXPECT_EQ(links[1].score, 3 + 14);
    EXPECT_EQ(links[1].reds, 3) << "each colour's count runs over the whole chain too";
    EXPECT_EQ(links[1].blues, 4);
    // The loop ended with a Match step that found nothing, so all counts are back at 0 although
    // the chain had two links.
    EXPECT_EQ(board.chain(), 0);
    EXPECT_EQ(board.clearedCount(), 0);
    EXPECT_EQ(board.clearedOf(red), 0);
    EXPECT_EQ(board.clearedOf(blue), 0);
    EXPECT_EQ(board.state(), Board::Roll);
    // The yellow ball left above the Blue group rolls off the green one below.
    EXPECT_EQ(showWell(board), showPicture({"GgYyGgYy......"}));
}

// --- marking a group directly ---

TEST(BoardTest, MarkGroupReadsTheSourceAndWritesOnlyTheTarget) {
    Board board;
    const Picture well = {"..Bb..........", ".RrRr.....Rr..", "RrBbRr........"};
    drawOrFail(board, well);
    // The target starts as a copy of the well, so it shows the unmarked balls beside the marks.
    board.copyGrid(0, 1);
    // The arguments are column, row, colour, source grid and target grid. The four balls hang
    // together side by side and diagonally but form no triangle: markGroup follows touching balls
    // and leaves the search for triangles to its caller. The Red ball at column 10 touches none of
    // them.
    EXPECT_EQ(board.markGroup(1, 9, Red, 0, 1), 4);
    EXPECT_EQ(showWell(board), showPicture(well));
    EXPECT_EQ(showScratch(board),
              showPicture({"..Bb..........", ".XxXx.....Rr..", "XxBbXx........"}));
    // Counting again from any ball of the marked group finds it counted.
    EXPECT_EQ(board.markGroup(1, 9, Red, 0, 1), 0);
    EXPECT_EQ(board.markGroup(0, 10, Red, 0, 1), 0);
    // Into an empty target the same group marks on its own.
    board.clearGrid(1);
    // Starting at another ball of the group gives the same four. The Blue balls do not appear in
    // the target, because the fill writes marks and copies nothing else.
    EXPECT_EQ(board.markGroup(4, 10, Red, 0, 1), 4);
    EXPECT_EQ(showScratch(board),
              showPicture({"..............", ".XxXx.........", "Xx..Xx........"}));
}

TEST(BoardTest, MarkGroupOfAColourThatNoBallHasIsJustTheStart) {
    Board board;
    drawOrFail(board, {"RrRr.........."});
    // The start is a Red ball although Blue is asked for. It is marked and counted without a
    // comparison of its colour; only its neighbours have to match, and none is Blue. A caller that
    // wants a true group must pass the colour of the ball it starts from.
    EXPECT_EQ(board.markGroup(0, 10, Blue, 0, 1), 1);
    EXPECT_EQ(showScratch(board), showPicture({"Xx............"}));
    // Outside the well or on an empty cell nothing is counted.
    board.clearGrid(1);
    EXPECT_EQ(board.markGroup(6, 10, Red, 0, 1), 0);
    EXPECT_EQ(board.markGroup(-2, 10, Blue, 0, 1), 0);
    EXPECT_EQ(showScratch(board), showPicture({}));
}

TEST(BoardTest, MarkGroupOfANonBallCodeMarksNothing) {
    Board board;
    drawOrFail(board, {"RrRr.........."});
    // Empty cells and right halves touch each other all over the well; a fill
    // over them would never end.
    EXPECT_EQ(board.markGroup(6, 10, Board::Empty, 0, 1), 0);
    // Code 6 is what column 1 really holds, Red's right half, so the call is refused for the kind
    // of code and not for a mismatch.
    EXPECT_EQ(board.markGroup(1, 10, 6, 0, 1), 0);
    // A valid start and colour, but there is no grid 2 to write to, so nothing is counted.
    EXPECT_EQ(board.markGroup(0, 10, Red, 0, 2), 0);
    EXPECT_EQ(showScratch(board), showPicture({}));
    EXPECT_EQ(showWell(board), showPicture({"RrRr.........."}));
}

// The board is a plain member here, so the struct's implicit copy goes through the board's own
// copy constructor. The copy has a reference count of 1 and cells of its own: removing its ball
// leaves code 4 in the first screen's board.
TEST(BoardTest, BoardLivesByValueAndCopiesItsWell) {
    struct Screen {
        int score = 0;
        Board board;
    } screen;
    ASSERT_EQ(screen.board.placeBall(5, 0, 4, 0), 1);
    Screen copy = screen;
    EXPECT_EQ(showWell(copy.board), showWell(screen.board));
    EXPECT_EQ(copy.board.referenceCount(), 1);
    copy.board.removeBall(5, 0);
    EXPECT_EQ(screen.board.cell(5, 0), 4);
}
