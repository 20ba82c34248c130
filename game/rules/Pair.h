#pragma once

#include "game/rules/Board.h"

// The falling pair's rules, apart from time, keys and drawing: where it may
// slide and drop, how it lands, and when a new one cannot come in.
//
// A pair is two balls side by side in one row of the well, so it covers four
// half-ball cells: column to column + 3. It is addressed by the left half of
// its left ball; its right ball's left half is at column + 2.
struct Pair {
    static constexpr int Cells = 4;            // half-ball cells across
    static constexpr int RightBallOffset = 2;  // columns from the left ball to the right one
    static constexpr int StartColumn = 5;      // where every new pair comes in
    static constexpr int StartRow = 0;

    // Whether the pair may move one column left (direction -1) or right (+1):
    // the cell it would move into is inside the well and empty. Any other
    // direction answers 0.
    int canSlide(const Board& board, int direction) const;
    // Whether the four cells below the pair are inside the well and empty.
    int canDrop(const Board& board) const;
    // Whether the pair's own four cells are empty, so it may stand here.
    int fits(const Board& board) const;
    // Moves the pair down while it can drop: where holding down takes it.
    void dropToRest(const Board& board);
    // Places both balls into grid 0 where the pair is: left colour at column,
    // right colour at column + 2. The board then lets an unsupported ball
    // fall, so a pair splits on landing. Answers 1 when both balls went in.
    int land(Board& board, int leftColour, int rightColour) const;

    // Whether a ball in the top row reaches the cells a new pair comes into
    // (a left half at columns 4 to 8 covers some of cells 5 to 8): the game
    // is over.
    static int topBlocked(const Board& board);

    int column = StartColumn;
    int row = StartRow;
};
