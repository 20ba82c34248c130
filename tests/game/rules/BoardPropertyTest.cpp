// Random wells and random landings, checked after every step against what
// each step may and may not do to the well.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "game/rules/Board.h"
#include "game/rules/Pair.h"
#include "tests/game/BoardPicture.h"

namespace {

using testing::AssertionFailure;
using testing::AssertionResult;
using testing::AssertionSuccess;

// Grid 0 read once, so the checks below do not go through the board cell by cell.
struct Well {
    explicit Well(const Board& board) {
        for (int x = 0; x < Board::Columns; ++x) {
            for (int y = 0; y < Board::Rows; ++y) {
                cells[x][y] = board.cell(x, y);
            }
        }
    }
    int cell(int x, int y) const {
        if (x < 0 || x >= Board::Columns || y < 0 || y >= Board::Rows) {
            return Board::OutOfRange;
        }
        return cells[x][y];
    }
    bool operator==(const Well& other) const {
        for (int x = 0; x < Board::Columns; ++x) {
            for (int y = 0; y < Board::Rows; ++y) {
                if (cells[x][y] != other.cells[x][y]) {
                    return false;
                }
            }
        }
        return true;
    }
    int cells[Board::Columns][Board::Rows];
};

bool isLeft(int code) {
    return Board::isBall(code) || code == Board::Marked;
}

int partner(int code) {
    return code == Board::Marked ? Board::MarkedRight : code + Board::Colours;
}

// Every cell is empty, a left half with its partner to the right, or that partner.
AssertionResult wellIsWhole(const Well& board) {
    for (int y = 0; y < Board::Rows; ++y) {
        for (int x = 0; x < Board::Columns; ++x) {
            const int code = board.cell(x, y);
            if (code == Board::Empty) {
                continue;
            }
            if (!isLeft(code) || board.cell(x + 1, y) != partner(code)) {
                return AssertionFailure() << "broken ball at column " << x << " of row " << y;
            }
            ++x;
        }
    }
    return AssertionSuccess();
}

struct Census {
    int colours[Board::Colours] = {};
    int marked = 0;
    int total() const {
        int sum = marked;
        for (int count : colours) {
            sum += count;
        }
        return sum;
    }
    bool sameColoursAs(const Census& other) const {
        for (int k = 0; k < Board::Colours; ++k) {
            if (colours[k] != other.colours[k]) {
                return false;
            }
        }
        return true;
    }
};

Census countBalls(const Well& board) {
    Census census;
    for (int y = 0; y < Board::Rows; ++y) {
        for (int x = 0; x < Board::Columns - 1; ++x) {
            const int code = board.cell(x, y);
            if (Board::isBall(code)) {
                ++census.colours[code];
            } else if (code == Board::Marked) {
                ++census.marked;
            }
        }
    }
    return census;
}

// Sum over the balls of their height above the floor, in rows. Only a fall
// lowers it, by one per ball dropped; nothing raises it.
int heightSum(const Well& board) {
    int sum = 0;
    for (int y = 0; y < Board::Rows; ++y) {
        for (int x = 0; x < Board::Columns - 1; ++x) {
            if (isLeft(board.cell(x, y))) {
                sum += Board::Rows - 1 - y;
            }
        }
    }
    return sum;
}

// Each ball after the step stands where a ball of its code stood before, or
// the given distance away (columns left/right, rows up).
AssertionResult ballsMovedAtMost(const Well& before, const Well& after, int columns, int rowsUp) {
    for (int y = 0; y < Board::Rows; ++y) {
        for (int x = 0; x < Board::Columns - 1; ++x) {
            const int code = after.cell(x, y);
            if (!Board::isBall(code)) {
                continue;
            }
            bool found = false;
            for (int dx = -columns; dx <= columns && !found; ++dx) {
                for (int dy = 0; dy <= rowsUp && !found; ++dy) {
                    found = before.cell(x + dx, y - dy) == code;
                }
            }
            if (!found) {
                return AssertionFailure()
                       << "ball at column " << x << " of row " << y << " came from nowhere";
            }
        }
    }
    return AssertionSuccess();
}

// What one step may do, given the board before it and the result it gave.
AssertionResult stepKeptTheRules(const Board& before, const Board& after, int result,
                                 int checkMatches) {
    const Well wellBefore(before);
    const Well wellAfter(after);
    AssertionResult whole = wellIsWhole(wellAfter);
    if (!whole) {
        return whole;
    }
    const Census was = countBalls(wellBefore);
    const Census is = countBalls(wellAfter);
    const bool clearNext = after.state() == Board::Clear;
    if ((is.marked > 0) != clearNext || after.groupsMarked() != (clearNext ? 1 : 0)) {
        return AssertionFailure() << "marks without a clear to come, or the reverse";
    }
    switch (before.state()) {
        case Board::Roll:
            if (!is.sameColoursAs(was) || after.state() != Board::Fall || result != 1 ||
                after.ballsFell() != 0) {
                return AssertionFailure() << "roll changed the balls or the state";
            }
            return ballsMovedAtMost(wellBefore, wellAfter, 1, 0);
        case Board::Fall: {
            const bool moved = !(wellBefore == wellAfter);
            const int restState = checkMatches == 1 ? Board::Match : Board::Roll;
            if (!is.sameColoursAs(was) || after.ballsFell() != (moved ? 1 : 0) ||
                after.state() != (moved ? Board::Roll : restState) ||
                result != (moved || checkMatches == 1 ? 1 : 0) ||
                heightSum(wellAfter) > heightSum(wellBefore) - (moved ? 1 : 0)) {
                return AssertionFailure() << "fall broke its rules";
            }
            return ballsMovedAtMost(wellBefore, wellAfter, 0, 1);
        }
        case Board::Match:
            if (result == 0) {
                int coloursCounted = 0;
                for (int32_t colour = 0; colour < Board::Colours; ++colour) {
                    coloursCounted += after.clearedOf(colour) != 0;
                }
                if (!(wellBefore == wellAfter) || after.chain() != 0 || after.clearedCount() != 0 ||
                    coloursCounted != 0 || after.state() != Board::Roll) {
                    return AssertionFailure() << "a match finding nothing changed something";
                }
                return AssertionSuccess();
            }
            if (is.marked < 3 || after.clearedCount() != before.clearedCount() + is.marked ||
                after.chain() != before.chain() + 1) {
                return AssertionFailure() << "marked " << is.marked << " but counted "
                                          << after.clearedCount() - before.clearedCount();
            }
            // The colours' counts grow by the balls of each that were marked.
            for (int32_t colour = 0; colour < Board::Colours; ++colour) {
                int marked = 0;
                for (int y = 0; y < Board::Rows; ++y) {
                    for (int x = 0; x < Board::Columns; ++x) {
                        marked += wellBefore.cell(x, y) == colour &&
                                  wellAfter.cell(x, y) == Board::Marked;
                    }
                }
                if (after.clearedOf(colour) != before.clearedOf(colour) + marked) {
                    return AssertionFailure()
                           << "colour " << colour << " marked " << marked << " but counted "
                           << after.clearedOf(colour) - before.clearedOf(colour);
                }
            }
            // Marks replace balls where they stand; nothing else changes.
            for (int y = 0; y < Board::Rows; ++y) {
                for (int x = 0; x < Board::Columns; ++x) {
                    const int now = wellAfter.cell(x, y);
                    const int then = wellBefore.cell(x, y);
                    const bool markedLeft = now == Board::Marked && Board::isBall(then);
                    const bool markedRight = now == Board::MarkedRight && then >= Board::Colours &&
                                             then < 2 * Board::Colours;
                    if (now != then && !markedLeft && !markedRight) {
                        return AssertionFailure() << "match moved a ball";
                    }
                }
            }
            return AssertionSuccess();
        case Board::Clear:
            if (!is.sameColoursAs(was) || is.marked != 0 || result != 1 ||
                after.state() != Board::Roll || after.chain() != before.chain() ||
                after.clearedCount() != before.clearedCount()) {
                return AssertionFailure() << "clear broke its rules";
            }
            for (int32_t colour = 0; colour < Board::Colours; ++colour) {
                if (after.clearedOf(colour) != before.clearedOf(colour)) {
                    return AssertionFailure() << "clear changed colour " << colour << "'s count";
                }
            }
            return AssertionSuccess();
        default:
            return AssertionFailure() << "unknown state " << before.state();
    }
}

// The longest a settle can take. Until a match step, steps come in roll/fall
// pairs, and every pair but the last drops a ball, lowering the height sum by
// at least one; clears only lower it. Each successful match takes a match
// and a clear step and removes at least three balls, and each round of
// falling ends with one roll/fall pair that moves nothing plus a match step.
int settleBound(int heights, int balls, int checkMatches) {
    if (checkMatches == 0) {
        return 2 * heights + 2;
    }
    const int matches = balls / 3;
    return 2 * heights + 2 * (matches + 1) + (matches + 1) + matches;
}

// The worst case of any well: 77 balls at most, seven per row.
const int FullWellHeights = 7 * (10 * 11 / 2);
const int AnySettleBound = settleBound(FullWellHeights, 77, 1);

struct Tally {
    long steps = 0;
    long settles = 0;
    long matches = 0;
    long longestChain = 0;
    int longestSettle = 0;
};

// Steps the board until it rests, checking every step, and tallies the steps.
void settleChecked(Board& board, int checkMatches, Tally& tally) {
    ASSERT_EQ(board.state(), Board::Roll);
    const int bound =
        settleBound(heightSum(Well(board)), countBalls(Well(board)).total(), checkMatches);
    ASSERT_LE(bound, AnySettleBound);
    int steps = 0;
    for (;;) {
        const Board before(board);
        const int result = board.step(checkMatches);
        ++steps;
        ASSERT_TRUE(stepKeptTheRules(before, board, result, checkMatches))
            << "step " << steps << " from state " << before.state() << "\nbefore:\n"
            << showWell(before) << "after:\n"
            << showWell(board);
        if (board.groupsMarked()) {
            ++tally.matches;
            tally.longestChain = std::max<long>(tally.longestChain, board.chain());
        }
        if (result == 0) {
            break;
        }
        // Work left after this step means at least one more: the step that
        // answers 0 must still come within the bound.
        ASSERT_LT(steps, bound) << "still settling\n" << showWell(board);
    }
    ASSERT_EQ(board.state(), Board::Roll);
    ASSERT_EQ(board.chain(), 0);
    ASSERT_EQ(board.clearedCount(), 0);
    tally.steps += steps;
    tally.settles += 1;
    tally.longestSettle = std::max(tally.longestSettle, steps);
}

// A pair enters at row 0 of its column and drops as far as it can, as on
// the play screen with down held. Answers 0 when the top is blocked there.
int landPair(Board& board, int column, int left, int right) {
    Pair pair{column, 0};
    if (!pair.fits(board)) {
        return 0;
    }
    pair.dropToRest(board);
    EXPECT_EQ(pair.land(board, left, right), 1);
    return 1;
}

}  // namespace

TEST(BoardPropertyTest, RandomWellsAndLandingsKeepEveryRule) {
    std::mt19937 random(20240611u);
    auto pick = [&random](int below) { return static_cast<int>(random() % below); };
    Board board;
    Tally tally;
    for (int game = 0; game < 400; ++game) {
        board.clearGrid(0);
        // Some games start from balls scattered anywhere, not at rest.
        if (game % 3 == 0) {
            const int tries = pick(120);
            for (int i = 0; i < tries; ++i) {
                board.placeBall(pick(13), pick(11), pick(6), 0);
            }
            ASSERT_NO_FATAL_FAILURE(settleChecked(board, 1, tally));
        }
        // Landings at random columns until the top is blocked; pieces use
        // five colours (the void colour only comes from scattered wells), or
        // three in some games, which match far more often and chain longer.
        const int colours = game % 2 ? 5 : 3;
        for (int landing = 0; landing < 300; ++landing) {
            if (!landPair(board, pick(11), pick(colours), pick(colours))) {
                break;
            }
            ASSERT_NO_FATAL_FAILURE(settleChecked(board, 1, tally));
        }
        // The collapse after game over: random balls blown off the bottom,
        // the well settling without matches.
        for (int blow = 0; blow < 20; ++blow) {
            const int column = pick(14);
            if (Board::isBall(board.cell(column, 10))) {
                board.removeBall(column, 10);
            }
            ASSERT_NO_FATAL_FAILURE(settleChecked(board, 0, tally));
        }
    }
    // The random play must have reached the interesting cases.
    EXPECT_GT(tally.matches, 300);
    EXPECT_GE(tally.longestChain, 3);
    RecordProperty("settles", std::to_string(tally.settles));
    RecordProperty("steps", std::to_string(tally.steps));
    RecordProperty("longest_settle", tally.longestSettle);
    RecordProperty("longest_chain", std::to_string(tally.longestChain));
    RecordProperty("bound_of_any_settle", AnySettleBound);
}
