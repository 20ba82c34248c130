#pragma once

#include "core/ActionSet.h"
#include "game/rules/PlayRules.h"
#include "game/rules/Puzzle.h"

// Plays a list of puzzle moves through PlayRules with the actions a player
// would hold, frame by frame: each pair's colours swapped when the move says
// so, then slid a column at a time along the top row, then dropped with
// Down, each a press and a release. How the tests check a stored solution
// against the real game, and what a puzzle screen can replay to show one.
class PuzzlePlayer {
public:
    static constexpr float Frame = 1.0f / 60.0f;  // seconds a frame of solves
    static constexpr int FramesPerMove = 600;     // ten seconds: far more than a move takes

    // Keeps a copy of the moves: move i is for the puzzle's pair i.
    PuzzlePlayer(const PuzzleMove* moves, int count);

    // What to hold this frame for the game as it stands: nothing while the
    // well settles, after game over or once the moves are used up.
    ActionSet actions(const PlayRules& rules) const;

    // Plays the moves from a fresh game of the puzzle (its well and pairs;
    // its own solution is not read) at Frame seconds a frame. Answers 1
    // when the game ends solved just as the last move's settle finishes;
    // *rules, when given, is the game as it ended.
    static int solves(const Puzzle& puzzle, const PuzzleMove* moves, int count,
                      PlayRules* rules = nullptr);

private:
    PuzzleMove moves[Puzzle::MaxPairs];
    int count = 0;
};
