#pragma once

#include <vector>

#include "game/records/Replay.h"
#include "game/records/ScoreTable.h"

// The tables of best games kept in memory, remembering every game it was
// asked to record and its kind, and each kind's best game's recording when it
// was asked to keep one whose final score is its table's best.
class MemoryScoreBook : public ScoreBook {
public:
    using ScoreBook::bestGame;
    using ScoreBook::record;
    using ScoreBook::table;
    const ScoreTable& table(GameKind kind) override {
        return kind == GameKind::TimeAttack ? keptTimeAttack : kept;
    }
    int record(const ScoreEntry& game, GameKind kind) override {
        recorded.push_back(game);
        recordedKinds.push_back(kind);
        return (kind == GameKind::TimeAttack ? keptTimeAttack : kept).add(game);
    }
    int keepBestGame(const Replay& game) override {
        const GameKind kind = gameKindOf(game);
        const ScoreTable& judged = table(kind);
        if (judged.count() == 0 || judged.bestScore() != game.finalScore) {
            return 0;
        }
        (kind == GameKind::TimeAttack ? bestTimeAttack : best) = game;
        (kind == GameKind::TimeAttack ? hasBestTimeAttack : hasBest) = 1;
        return 1;
    }
    int bestGame(Replay* game, GameKind kind) override {
        if (!(kind == GameKind::TimeAttack ? hasBestTimeAttack : hasBest)) {
            return 0;
        }
        *game = kind == GameKind::TimeAttack ? bestTimeAttack : best;
        return 1;
    }

    ScoreTable kept;            // the endless games
    ScoreTable keptTimeAttack;  // the time-attack games
    std::vector<ScoreEntry> recorded;
    std::vector<GameKind> recordedKinds;
    Replay best;
    int hasBest = 0;
    Replay bestTimeAttack;
    int hasBestTimeAttack = 0;
};
