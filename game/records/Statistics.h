#pragma once

#include <string>

// What the player has done over every run: games played by way of playing,
// time played, balls cleared, the best chain and the longest game. The
// puzzles solved and the matches won are kept by their own files.
struct Statistics {
    // The most any figure may reach; a count that would pass it stays there.
    static constexpr long long MaxCount = 999999999;

    long long endlessGames = 0;
    long long timeAttackGames = 0;
    long long versusMatches = 0;
    long long puzzlesAttempted = 0;
    long long secondsPlayed = 0;  // whole seconds, summed over every game counted
    long long ballsCleared = 0;
    long long bestChain = 0;    // the longest chain of any game
    long long longestGame = 0;  // whole seconds of the longest game

    // Adds other's counts to these and keeps the larger of each best.
    void add(const Statistics& other);
    int operator==(const Statistics& other) const;
};

// The figures as text, one a line by name, in this order:
//
//     trimarble statistics 1
//     endless 12
//     timeattack 3
//     versus 2
//     puzzles 5
//     seconds 3600
//     balls 1234
//     chain 5
//     longest 420
//     end
//
// On reading, the names may come in any order and a name not given counts
// 0; a name twice, one not known, a number above Statistics::MaxCount or
// anything after end makes the text not such a file. Answers 1 with
// *statistics written, or 0 and *statistics untouched.
int parseStatistics(const std::string& text, Statistics* statistics);
std::string formatStatistics(const Statistics& statistics);
