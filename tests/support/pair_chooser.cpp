// Chooses where the real game's end-to-end test drops the falling pair, so a
// scripted game makes matches on purpose rather than by luck. Usage:
//   pair_chooser PAIR-COLOURS PAIR-ROW PAIR-COLUMN ROW0 ... ROW10
// with the well as picture_finder reads it (a colour letter at a ball's left
// half, '.' elsewhere; the falling pair is in it at PAIR-ROW, PAIR-COLUMN).
// Prints "COLUMN SWAP ROW": the pair's left column, 1 when it should be
// swapped first, and the row it comes to rest in there. It tries every place and both ways round
// with the game's own rules: the most balls cleared wins, then the most touching balls of one
// colour, then the lowest heap. Status 2 for a bad call.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/rules/Board.h"
#include "game/rules/Pair.h"

namespace {

const char* const Letters = "rbglyv";
constexpr int MaxSteps = 10000;

int colourOf(char letter) {
    const char* at = std::strchr(Letters, letter);
    return letter != '\0' && at ? static_cast<int>(at - Letters) : -1;
}

struct Well {
    int colour[Board::Rows][Board::Columns];
};

void fill(Board& board, const Well& well) {
    board.clearGrid(0);
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column + 1 < Board::Columns; ++column) {
            if (well.colour[row][column] >= 0) {
                board.placeBall(column, row, well.colour[row][column], 0);
            }
        }
    }
}

// Touching pairs of balls of one colour: side by side, or half a ball across
// and a row apart.
int sameColourTouches(const Board& board) {
    int touches = 0;
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            int32_t here = board.cell(column, row);
            if (!Board::isBall(here)) {
                continue;
            }
            touches += board.cell(column + 2, row) == here;
            touches += board.cell(column - 1, row + 1) == here;
            touches += board.cell(column + 1, row + 1) == here;
        }
    }
    return touches;
}

int topmostRowUsed(const Board& board) {
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            if (board.cell(column, row) != Board::Empty) {
                return row;
            }
        }
    }
    return Board::Rows;
}

struct Outcome {
    int cleared = -1;
    int restRow = 0;
    int touches = 0;
    int top = 0;
    bool betterThan(const Outcome& other) const {
        if (cleared != other.cleared) {
            return cleared > other.cleared;
        }
        if (touches != other.touches) {
            return touches > other.touches;
        }
        return top > other.top;
    }
};

// The pair slides along its row from where it is to the column, as the
// player moves it before dropping it.
bool reachable(const Board& board, Pair pair, int column) {
    while (pair.column != column) {
        int direction = column < pair.column ? -1 : 1;
        if (!pair.canSlide(board, direction)) {
            return false;
        }
        pair.column += direction;
    }
    return true;
}

// A board is reference counted: the creator's reference is given back here.
Outcome settle(Board& board, const Well& well, Pair start, int column, int left, int right) {
    fill(board, well);
    Outcome outcome;
    if (!reachable(board, start, column)) {
        return outcome;
    }
    Pair pair = start;
    pair.column = column;
    pair.dropToRest(board);
    outcome.restRow = pair.row;
    pair.land(board, left, right);
    outcome.cleared = 0;
    for (int steps = 0; steps < MaxSteps && board.step(1); ++steps) {
        if (board.groupsMarked()) {
            outcome.cleared = board.clearedCount() * board.chain();
        }
    }
    outcome.touches = sameColourTouches(board);
    outcome.top = topmostRowUsed(board);
    return outcome;
}

Outcome tryPlace(const Well& well, Pair start, int column, int left, int right) {
    Board* board = new Board();
    Outcome outcome = settle(*board, well, start, column, left, right);
    board->release();
    return outcome;
}

int readNumber(const char* text, int low, int high, int* value) {
    char* end = nullptr;
    long parsed = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || parsed < low || parsed > high) {
        return 0;
    }
    *value = static_cast<int>(parsed);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Pair start;
    if (argc != 4 + Board::Rows || std::strlen(argv[1]) != 2 ||
        !readNumber(argv[2], 0, Board::Rows - 1, &start.row) ||
        !readNumber(argv[3], 0, Board::Columns - Pair::Cells, &start.column)) {
        std::fprintf(stderr,
                     "usage: pair_chooser PAIR-COLOURS PAIR-ROW PAIR-COLUMN ROW0 ... ROW10\n");
        return 2;
    }
    int left = colourOf(argv[1][0]);
    int right = colourOf(argv[1][1]);
    Well well{};
    for (int row = 0; row < Board::Rows; ++row) {
        const char* line = argv[4 + row];
        for (int column = 0; column < Board::Columns; ++column) {
            char letter = column < static_cast<int>(std::strlen(line)) ? line[column] : '.';
            well.colour[row][column] = letter == '.' ? -1 : colourOf(letter);
        }
    }
    if (left < 0 || right < 0) {
        std::fprintf(stderr, "pair_chooser: the pair's colours are not ball letters\n");
        return 2;
    }
    // The falling pair is not part of the heap.
    well.colour[start.row][start.column] = -1;
    well.colour[start.row][start.column + Pair::RightBallOffset] = -1;

    Outcome best;
    int bestColumn = start.column;
    int bestSwap = 0;
    int bestRow = start.row;
    for (int column = 0; column + Pair::Cells <= Board::Columns; ++column) {
        for (int swap = 0; swap < 2; ++swap) {
            Outcome outcome = swap ? tryPlace(well, start, column, right, left)
                                   : tryPlace(well, start, column, left, right);
            if (outcome.cleared >= 0 && outcome.betterThan(best)) {
                best = outcome;
                bestColumn = column;
                bestSwap = swap;
                bestRow = outcome.restRow;
            }
        }
    }
    std::printf("%d %d %d\n", bestColumn, bestSwap, bestRow);
    return 0;
}
