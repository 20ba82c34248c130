/*
 * Moves a four-cell piece through the well by reading cells, and writes to the board only when it
 * lands. The caller asks canSlide or canDrop first, then changes column or row itself.
 */
#include "game/rules/Pair.h"

int Pair::canSlide(const Board& board, int direction) const {
    int target;
    if (direction == -1) {
        target = column - 1;
    } else if (direction == 1) {
        // The cell just past the right edge: at column 5 the pair covers 5 to 8, so this is 9.
        target = column + Cells;
    } else {
        return 0;
    }
    if (target < 0 || target >= Board::Columns) {
        return 0;
    }
    // One cell decides it, since the other three are already the pair's own.
    return board.cell(target, row) == Board::Empty ? 1 : 0;
}

int Pair::canDrop(const Board& board) const {
    // Checked first so that fits is not asked about a row below the floor.
    if (row + 1 >= Board::Rows) {
        return 0;
    }
    const Pair below{column, row + 1};
    return below.fits(board);
}

int Pair::fits(const Board& board) const {
    for (int k = 0; k < Cells; ++k) {
        if (board.cell(column + k, row) != Board::Empty) {
            return 0;
        }
    }
    return 1;
}

void Pair::dropToRest(const Board& board) {
    while (canDrop(board)) {
        ++row;
    }
}

int Pair::land(Board& board, int leftColour, int rightColour) const {
    const int left = board.placeBall(column, row, leftColour, 0);
    const int right = board.placeBall(column + RightBallOffset, row, rightColour, 0);
    return left && right ? 1 : 0;
}

int Pair::topBlocked(const Board& board) {
    // A ball's left half one column left of the pair still covers its first cell.
    for (int x = StartColumn - 1; x < StartColumn + Cells; ++x) {
        if (Board::isBall(board.cell(x, StartRow))) {
            return 1;
        }
    }
    return 0;
}
