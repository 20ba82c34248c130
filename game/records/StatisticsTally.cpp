/*
 * Gathers one game's figures between begin and finish. advance sums the time, follow takes
 * landings and matches from the events, and finish turns the sums into a Statistics in which the
 * mode decides which game count is 1. Outside that span advance and follow change nothing.
 */
#include "game/records/StatisticsTally.h"

#include <cmath>

#include "game/rules/PlayRules.h"

void StatisticsTally::begin(StatisticsMode playMode, int playedBack) {
    mode = playMode;
    running = 1;
    playback = playedBack ? 1 : 0;
    landed = 0;
    seconds = 0.0;
    balls = chain = 0;
}

void StatisticsTally::advance(float dt) {
    if (running && dt > 0.0f) {
        seconds += dt;
    }
}

// Each match step counts the balls it marked as it happens, so a game the
// clock ends in the middle of a settle keeps what was cleared before.
void StatisticsTally::follow(const PlayEvents& events) {
    if (!running) {
        return;
    }
    for (int i = 0; i < events.size(); ++i) {
        const PlayEvent& event = events[i];
        if (event.kind == PlayEventKind::Landed) {
            landed = 1;
        } else if (event.kind == PlayEventKind::Matched) {
            balls += event.balls;
            chain = event.chain > chain ? event.chain : chain;
        }
    }
}

int StatisticsTally::finish(int ended, Statistics* game) {
    const int counts = running && !playback && (ended || landed);
    // Cleared whether or not the game counts, so a second finish without a new begin answers 0 and
    // no game is counted twice.
    running = 0;
    if (!counts) {
        return 0;
    }
    Statistics figures;
    switch (mode) {
        case StatisticsMode::Endless:
            figures.endlessGames = 1;
            break;
        case StatisticsMode::TimeAttack:
            figures.timeAttackGames = 1;
            break;
        case StatisticsMode::Versus:
            figures.versusMatches = 1;
            break;
        case StatisticsMode::Puzzle:
            figures.puzzlesAttempted = 1;
            break;
    }
    // Rounds to the nearest whole second, halves up: 89.5 becomes 90, 89.4 becomes 89.
    const double whole = std::floor(seconds + 0.5);
    figures.secondsPlayed =
        whole > Statistics::MaxCount ? Statistics::MaxCount : static_cast<long long>(whole);
    // One game's time fills both figures because Statistics::add sums secondsPlayed but keeps the
    // larger longestGame.
    figures.longestGame = figures.secondsPlayed;
    figures.ballsCleared = balls > Statistics::MaxCount ? Statistics::MaxCount : balls;
    figures.bestChain = chain;
    *game = figures;
    return 1;
}
