#pragma once

#include <cstdint>

#include "game/rules/Board.h"

// What passes between the two wells of a versus match: how many void balls
// a settle sends, how they first cancel the sender's own pending ones, how
// many drop after a landing and where they come into the top row. Pure: the
// match and PlayRules call these with their counts, board and stream.
class Attack {
public:
    // The colour the pairs never bring: it matches only itself.
    static constexpr int32_t VoidColour = Board::Colours - 1;
    // Whole balls across the top row, and so the most that drop per landing.
    static constexpr int RowBalls = Board::Columns / 2;
    // Points a settle must pass before it sends anything: one triangle of
    // three balls scores exactly this and sends nothing.
    static constexpr int FreePoints = 3;
    // Void balls sent for every point past FreePoints. Matches of two
    // level-3 computers took 202 s with one (the median of 100), 149 s with
    // two and 127 s with three: one is too slow for the one to three minutes
    // a match should take, and two is well inside them.
    static constexpr int BallsPerPoint = 2;

    // Void balls a settle sends for the points it scored, as the score counts
    // them (PlayRules::matchPoints): each match step adds the balls of the
    // pairs' colours its chain has marked so far times the chain's length, so
    // chains send far more than their balls; void balls that clear add
    // nothing, so the balls a player was sent never come back multiplied.
    // Never negative.
    static int send(int points);
    // What is sent first cancels the sender's own pending balls: *pending
    // goes down by as much as it can, and the answer is what is left to go
    // to the other player.
    static int cancel(int sent, int* pending);
    // How many of the pending balls drop after one landing: a row at most.
    static int dropCount(int pending);
    // Puts up to count void balls into free places of the top row (columns
    // 0, 2, ..., 12), in an order drawn from *stream, which moves on. Answers
    // how many went in: fewer than count where the top row is taken.
    static int place(Board& board, int count, uint64_t* stream);
    // The next number of a stream (SplitMix64), for the places above.
    static uint64_t nextRandom(uint64_t* stream);
};
