#pragma once

#include "game/rules/Board.h"

// What one player of a versus match can see, copied out of the match: both
// wells, the falling pair and the one shown next, and both meters of pending
// void balls. Nothing in it tells the pairs after the next one, so whatever
// decides from a view (the computer opponent) plays on what a person sees.
struct VersusView {
    struct Side {
        Board board;
        int currentLeft = 0, currentRight = 0;
        int nextLeft = 0, nextRight = 0;
        int pieceColumn = 0, pieceRow = 0;
        int busy = 0;      // the well is settling; no pair falls
        int gameOver = 0;  // this game is over for this side
        int pendingVoid = 0;
        int pairsDropped = 0;  // pairs landed this game: a new count is a new pair
    };
    Side own;            // the player the view is for
    Side other;          // the opponent
    int gameNumber = 0;  // 0 for the match's first game
};
