// The falling pair's rules, each case a small picture of the well with the
// pair at a place given apart from it.
#include <gtest/gtest.h>

#include <string>

#include "game/rules/Board.h"
#include "game/rules/Pair.h"
#include "tests/game/BoardPicture.h"

namespace {

// A picture of the whole well whose given rows are the top ones, for the
// cases that happen where pairs come in.
Picture topRows(const Picture& rows) {
    Picture full = rows;
    full.resize(Board::Rows, std::string(Board::Columns, '.'));
    return full;
}

void drawOrFail(Board& board, const Picture& rows) {
    const std::string problem = drawWell(board, rows);
    ASSERT_EQ(problem, "") << showPicture(rows);
}

// The well after landing and then stepping the board until it rests,
// without matches.
std::string settled(Board board) {
    while (board.step(0)) {
    }
    return showWell(board);
}

const int Red = 0;
const int Blue = 1;

}  // namespace

// --- sliding ---

struct SlideCase {
    const char* name;
    Picture well;
    int column;
    int row;
    int direction;
    int allowed;
};

TEST(PairTest, SlidesStopAtTheWallsAndAtBallsBesideThePair) {
    const SlideCase cases[] = {
        {"left in an empty well", {}, 5, 0, -1, 1},
        {"right in an empty well", {}, 5, 0, 1, 1},
        {"left at the left wall", {}, 0, 3, -1, 0},
        {"right at the right wall", {}, 10, 3, 1, 0},
        {"right one short of the wall", {}, 9, 3, 1, 1},
        {"left one short of the wall", {}, 1, 3, -1, 1},
        {"no direction", {}, 5, 0, 0, 0},
        {"two columns is not a slide", {}, 5, 0, 2, 0},
        // The cell left of the pair holds the right half of a ball.
        {"left onto a right half", {"...Rr........."}, 5, 10, -1, 0},
        {"left with a gap of one cell", {"..Rr.........."}, 5, 10, -1, 1},
        {"right onto a left half", {".........Bb..."}, 5, 10, 1, 0},
        {"right with a gap of one cell", {"..........Bb.."}, 5, 10, 1, 1},
        {"a ball in the row below does not block", {".........Bb..."}, 5, 9, 1, 1},
        {"a ball in the row above does not block",
         {"...Rr.........", ".............."},
         5,
         10,
         -1,
         1},
    };
    for (const SlideCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        drawOrFail(board, c.well);
        const Pair pair{c.column, c.row};
        EXPECT_EQ(pair.canSlide(board, c.direction), c.allowed) << showWell(board);
    }
}

// --- dropping ---

struct DropCase {
    const char* name;
    Picture well;
    int column;
    int row;
    int canDrop;
    int fits;
};

TEST(PairTest, APairDropsWhileAllFourCellsBelowAreFree) {
    const DropCase cases[] = {
        {"empty well, top row", {}, 5, 0, 1, 1},
        {"on the floor", {}, 5, 10, 0, 1},
        {"one above the floor", {}, 0, 9, 1, 1},
        {"a ball under the left ball", {".....Rr......."}, 5, 9, 0, 1},
        {"a ball under the right ball", {".......Rr....."}, 5, 9, 0, 1},
        // Half a ball under the pair is enough to hold it.
        {"a right half under the first cell", {"....Rr........"}, 5, 9, 0, 1},
        {"a left half under the last cell", {"........Rr...."}, 5, 9, 0, 1},
        {"balls just beside the four cells", {"...Rr....Bb..."}, 5, 9, 1, 1},
        {"a ball in the pair's own cells", {"......Rr......"}, 5, 10, 0, 0},
        {"a ball two rows down only", {".....Rr......."}, 5, 8, 1, 1},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        drawOrFail(board, c.well);
        const Pair pair{c.column, c.row};
        EXPECT_EQ(pair.canDrop(board), c.canDrop) << showWell(board);
        EXPECT_EQ(pair.fits(board), c.fits) << showWell(board);
    }
}

// --- landing ---

struct LandCase {
    const char* name;
    Picture well;
    int column;
    int row;
    int result;
    Picture landed;   // right after land
    Picture settled;  // after the board has rested
};

TEST(PairTest, LandingPlacesBothBallsAndAnUnsupportedOneFallsAfter) {
    const LandCase cases[] = {
        {"on the floor", {}, 5, 10, 1, {".....RrBb....."}, {".....RrBb....."}},
        {"on a flat heap",
         {"....GgGgGg....", "....YyYyYy...."},
         4,
         8,
         1,
         {"....RrBb......", "....GgGgGg....", "....YyYyYy...."},
         {"....RrBb......", "....GgGgGg....", "....YyYyYy...."}},
        // Held by one ball under the left one only: the right ball drops.
        {"split over a gap",
         {".....Yy.......", ".....Gg......."},
         5,
         8,
         1,
         {".....RrBb.....", ".....Yy.......", ".....Gg......."},
         {".....Rr.......", ".....Yy.......", ".....GgBb....."}},
        // A ball under the middle two cells only: both roll off and fall.
        {"on one ball under the middle",
         {"......Yy......"},
         5,
         9,
         1,
         {".....RrBb.....", "......Yy......"},
         {"....RrYyBb...."}},
        {"a taken cell refuses that ball",
         {".......Gg....."},
         5,
         10,
         0,
         {".....RrGg....."},
         {".....RrGg....."}},
    };
    for (const LandCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        drawOrFail(board, c.well);
        const Pair pair{c.column, c.row};
        EXPECT_EQ(pair.land(board, Red, Blue), c.result);
        EXPECT_EQ(showWell(board), showPicture(c.landed));
        EXPECT_EQ(settled(board), showPicture(c.settled));
    }
}

// --- the game-over test ---

struct TopCase {
    const char* name;
    Picture well;
    int blocked;
};

TEST(PairTest, TheTopIsBlockedByABallReachingTheCellsWhereAPairComesIn) {
    const TopCase cases[] = {
        {"empty well", {}, 0},
        {"left of the entry", topRows({"...Rr........."}), 0},
        {"covering the first entry cell", topRows({"....Rr........"}), 1},
        {"in the middle", topRows({"......Rr......"}), 1},
        {"covering the last entry cell", topRows({"........Rr...."}), 1},
        {"right of the entry", topRows({".........Rr..."}), 0},
        {"a void ball counts", topRows({"......Vv......"}), 1},
        {"one row down is still room", topRows({"..............", "......Rr......"}), 0},
        // Marked balls are gone before a new pair comes in.
        {"a marked ball does not count", topRows({"......Xx......"}), 0},
    };
    for (const TopCase& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        drawOrFail(board, c.well);
        EXPECT_EQ(Pair::topBlocked(board), c.blocked) << showWell(board);
    }
}

TEST(PairTest, ANewPairComesInWhereTheTopTestLooks) {
    // Every ball whose cells meet the new pair's four cells blocks the top,
    // and no other: the two rules agree.
    for (int column = 0; column <= Board::Columns - 2; ++column) {
        Board board;
        ASSERT_EQ(board.placeBall(column, Pair::StartRow, Red, 0), 1);
        const Pair entering{Pair::StartColumn, Pair::StartRow};
        EXPECT_EQ(Pair::topBlocked(board), entering.fits(board) ? 0 : 1) << "ball at " << column;
    }
}

TEST(PairTest, DroppingToRestStopsOnTheFirstHold) {
    struct Case {
        const char* name;
        Picture well;
        int column;
        int restRow;
    };
    const Case cases[] = {
        {"to the floor", {}, 5, 10},
        {"onto a ball under the last cell", {"........Gg....", "........Yy...."}, 5, 8},
        {"past balls beside its path", {"..Gg......Yy..", "..Gg......Yy.."}, 4, 10},
        {"nowhere when held at once", topRows({"..............", ".....Gg......."}), 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board board;
        drawOrFail(board, c.well);
        Pair pair{c.column, 0};
        pair.dropToRest(board);
        EXPECT_EQ(pair.row, c.restRow);
        EXPECT_EQ(pair.column, c.column);
    }
}
