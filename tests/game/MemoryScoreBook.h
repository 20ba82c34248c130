#pragma once

#include <vector>

#include "game/ScoreTable.h"

// A table of best games kept in memory, remembering every game it was asked
// to record.
class MemoryScoreBook : public ScoreBook {
public:
    const ScoreTable& table() override { return kept; }
    int record(const ScoreEntry& game) override {
        recorded.push_back(game);
        return kept.add(game);
    }

    ScoreTable kept;
    std::vector<ScoreEntry> recorded;
};
