#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/rules/Attack.h"
#include "tests/game/BoardPicture.h"

// What a settle sends: two void balls for every point past the three of a
// lone triangle, so nothing for one triangle and most for chains.
TEST(Attack, SendsFromTheSettlesPoints) {
    struct Case {
        const char* name;
        int points;
        int sent;
    };
    const Case cases[] = {
        {"nothing cleared", 0, 0},
        {"one triangle", 3, 0},
        {"a group of four", 4, 2},
        {"two triangles at once", 6, 6},
        {"a chain of two: 3, then 4 more at twice the 7 so far", 3 + 14, 28},
        {"a chain of three triangles: 3, 6 at two, 9 at three", 3 + 12 + 27, 78},
        {"points that cannot be", -5, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Attack::send(c.points), c.sent) << c.name;
    }
}

// What is sent first takes away the sender's own pending balls.
TEST(Attack, SendingCancelsTheSendersPendingBallsFirst) {
    struct Case {
        const char* name;
        int sent;
        int pending;
        int over;          // what goes on to the other side
        int pendingAfter;  // what is left pending on the sender's side
    };
    const Case cases[] = {
        {"nothing pending: all goes over", 4, 0, 4, 0},
        {"less than pending: all cancels", 3, 5, 0, 2},
        {"exactly the pending: nothing over", 5, 5, 0, 0},
        {"more than pending: the rest goes over", 8, 5, 3, 0},
        {"nothing sent changes nothing", 0, 6, 0, 6},
        {"a negative count sends nothing", -2, 6, 0, 6},
    };
    for (const Case& c : cases) {
        int pending = c.pending;
        EXPECT_EQ(Attack::cancel(c.sent, &pending), c.over) << c.name;
        EXPECT_EQ(pending, c.pendingAfter) << c.name;
        // Nothing is made or lost on the way.
        EXPECT_EQ(c.pending - pending + c.over, std::max(0, c.sent)) << c.name;
    }
}

TEST(Attack, ARowAtMostDropsAfterALanding) {
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {6, 6}, {7, 7}, {8, 7}, {40, 7}, {-3, 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(Attack::dropCount(c.first), c.second) << c.first << " pending";
    }
}

namespace {

// The top row of a well as text.
std::string topRow(const Board& board) {
    return showWell(board).substr(0, Board::Columns);
}

// A well holding balls in its top row only.
Picture withTop(const std::string& top) {
    Picture rows(Board::Rows, std::string(Board::Columns, '.'));
    rows[0] = top;
    return rows;
}

}  // namespace

// Void balls come into free places of the top row only, whole-ball places
// 0, 2, ..., 12, and never move a ball already there.
TEST(Attack, PlacesVoidBallsInFreePlacesOfTheTopRow) {
    struct Case {
        const char* name;
        std::string top;  // the top row before
        int count;
        int placed;
    };
    const Case cases[] = {
        {"none asked", "..............", 0, 0},
        {"three into an empty row", "..............", 3, 3},
        {"a whole row", "..............", 7, 7},
        {"more than a row: one row", "..............", 12, 7},
        {"beside balls already there", "Rr......Bb....", 7, 5},
        {"a ball between two places takes both", ".Rr...........", 7, 5},
        {"fewer free places than asked", "RrBbGgLlYy....", 4, 2},
        {"a full row takes none", "RrBbGgLlYyRrBb", 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (uint64_t seed : {1ull, 77ull, 123456789ull}) {
            Board board;
            ASSERT_EQ(drawWell(board, withTop(c.top)), "");
            uint64_t stream = seed;
            EXPECT_EQ(Attack::place(board, c.count, &stream), c.placed);
            const std::string after = topRow(board);
            int voids = 0;
            for (int x = 0; x < Board::Columns; ++x) {
                if (c.top[x] != '.') {
                    EXPECT_EQ(after[x], c.top[x]) << "a ball was there: " << after;
                } else if (after[x] == 'V') {
                    ++voids;
                    EXPECT_EQ(x % 2, 0) << "a void ball between places: " << after;
                } else if (after[x] != 'v') {
                    EXPECT_EQ(after[x], '.') << after;
                }
            }
            EXPECT_EQ(voids, c.placed) << after;
            // Nothing below the top row.
            EXPECT_EQ(showWell(board).substr(Board::Columns + 1),
                      showPicture({}).substr(Board::Columns + 1));
        }
    }
}

// The places come from the stream alone: the same stream places alike, other
// streams spread the balls over the row, and the stream moves on by the same
// amount however full the row is.
TEST(Attack, PlacesFollowTheStream) {
    std::set<std::string> rows;
    int seen[Attack::RowBalls] = {};
    for (uint64_t seed = 0; seed < 200; ++seed) {
        Board first;
        Board second;
        uint64_t a = seed;
        uint64_t b = seed;
        Attack::place(first, 2, &a);
        Attack::place(second, 2, &b);
        EXPECT_EQ(topRow(first), topRow(second));
        EXPECT_EQ(a, b);
        rows.insert(topRow(first));
        for (int i = 0; i < Attack::RowBalls; ++i) {
            seen[i] += first.cell(2 * i, 0) == Attack::VoidColour;
        }
        Board full;
        ASSERT_EQ(drawWell(full, withTop("RrBbGgLlYyRrBb")), "");
        uint64_t c = seed;
        EXPECT_EQ(Attack::place(full, 2, &c), 0);
        EXPECT_EQ(c, a) << "the stream moves on alike for a full row";
    }
    // 21 ways to place two balls in seven places: 200 streams find most.
    EXPECT_GE(rows.size(), 18u);
    for (int i = 0; i < Attack::RowBalls; ++i) {
        EXPECT_GT(seen[i], 20) << "place " << 2 * i << " is seldom chosen";
    }
    // Nothing asked draws nothing.
    Board board;
    uint64_t stream = 5;
    EXPECT_EQ(Attack::place(board, 0, &stream), 0);
    EXPECT_EQ(stream, 5u);
}
