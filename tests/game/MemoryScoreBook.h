#pragma once

#include <vector>

#include "game/records/Replay.h"
#include "game/records/ScoreTable.h"

// A table of best games kept in memory, remembering every game it was asked
// to record, and the best game's recording when it was asked to keep one
// whose final score is the table's best.
class MemoryScoreBook : public ScoreBook {
public:
    const ScoreTable& table() override { return kept; }
    int record(const ScoreEntry& game) override {
        recorded.push_back(game);
        return kept.add(game);
    }
    int keepBestGame(const Replay& game) override {
        if (kept.count() == 0 || kept.bestScore() != game.finalScore) {
            return 0;
        }
        best = game;
        hasBest = 1;
        return 1;
    }
    int bestGame(Replay* game) override {
        if (!hasBest) {
            return 0;
        }
        *game = best;
        return 1;
    }

    ScoreTable kept;
    std::vector<ScoreEntry> recorded;
    Replay best;
    int hasBest = 0;
};
