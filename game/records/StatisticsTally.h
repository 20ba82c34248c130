#pragma once

#include "game/records/Statistics.h"

class PlayEvents;

// The ways of playing a game is counted under.
enum class StatisticsMode { Endless, TimeAttack, Versus, Puzzle };

// Counts one game, match or puzzle attempt as a screen plays it, fed the
// rules' events and the game's dt, and gives its figures once it is over.
// A played-back game counts nothing. A game left before its end counts once
// a pair of it has landed; one left before that was never played.
class StatisticsTally {
public:
    // Starts counting a game of this mode; playback 1 counts nothing.
    void begin(StatisticsMode mode, int playback);
    // dt seconds of play (not paused, not over).
    void advance(float dt);
    // One update's events of a player counted: its landings, the balls its
    // matches cleared and their longest chain.
    void follow(const PlayEvents& events);
    // Ends the game: ended 1 when it came to its end, 0 when left before.
    // Answers 1 with *game written when the game counts; 0 when it does not
    // (nothing begun, a playback, left before a pair landed).
    int finish(int ended, Statistics* game);
    // 1 between begin and finish.
    int counting() const { return running; }

private:
    StatisticsMode mode = StatisticsMode::Endless;
    int running = 0;
    int playback = 0;
    int landed = 0;
    double seconds = 0.0;
    long long balls = 0;
    long long chain = 0;
};
