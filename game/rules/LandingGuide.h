#pragma once

#include <cstdint>

#include "game/rules/Board.h"
#include "game/rules/Pair.h"

// Where the falling pair will come to rest and what its landing will clear,
// worked out by the board's own steps on a copy of the well: what a landing
// guide on the play screen shows. The game's state is only read. The copy
// and the answers are fixed arrays, so a prediction every frame allocates
// nothing.
//
// A pair lies flat, its left ball at pair.column and its right ball two
// columns on; which colour goes where (the pair swapped or not) is the
// caller's colours.
class LandingGuide {
public:
    // One ball of the pair as the prediction sees it.
    struct Ball {
        // Its left half where its rolls and falls end, before any clear.
        int column = 0;
        int row = 0;
        // 0 when it stays in the well; k when it goes in the k-th clear of the
        // chain (1 the first).
        int clears = 0;
        // Where it lies when the whole settle is over; -1 when it cleared.
        int endColumn = -1;
        int endRow = -1;
    };

    // Predicts for the pair dropped straight down from where it stands, its
    // balls coloured leftColour and rightColour, into the well (at rest, as
    // the game leaves it while a pair falls). Answers 1, or 0 with nothing
    // predicted when the pair does not fit where it stands.
    int predict(const Board& well, const Pair& pair, int leftColour, int rightColour);

    // 1 when the ball whose left half is at (column, row) goes in the first
    // clear. Places are those of the well with the pair's balls at rest
    // (left.column, left.row and right.column, right.row): the other balls
    // do not move before the first clear.
    int clearsFirst(int column, int row) const;

    Ball left;
    Ball right;
    int firstClearBalls = 0;  // balls of the first clear; 0 when nothing clears
    int chain = 0;            // the clears of the chain the landing sets off
    int ballsCleared = 0;     // balls of all of them
    int points = 0;           // what the chain adds to the score, as the game counts it

private:
    Board copy;
    uint8_t firstMarks[Board::CellCount] = {};
};
