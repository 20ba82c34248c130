/*
 * Keeps the games in a sorted array: rankFor finds the place a score would take, and add shifts
 * the lower games down from there to make room. merge passes each game through add, so a merged
 * table keeps the same order and limit. ScoreTables does this for each kind separately.
 */
#include "game/records/ScoreTable.h"

#include <algorithm>

#include "game/records/Replay.h"

GameKind gameKindOf(const Replay& game) {
    return game.isTimeAttack() ? GameKind::TimeAttack : GameKind::Endless;
}

ScoreTable::ScoreTable(int capacity) : limit(std::clamp(capacity, 1, MaxCapacity)) {}

int ScoreTable::bestScore() const {
    return used > 0 ? entries[0].score : 0;
}

int ScoreTable::rankFor(int score) const {
    if (score < 0) {
        return 0;
    }
    // Below every entry with an equal or higher score: the earlier keeps its place.
    int index = 0;
    while (index < used && entries[index].score >= score) {
        ++index;
    }
    return index < limit ? index + 1 : 0;
}

int ScoreTable::add(const ScoreEntry& game) {
    if (game.longestChain < 0 || game.pairsDropped < 0 || game.date < 0) {
        return 0;
    }
    int rank = rankFor(game.score);
    if (rank == 0) {
        return 0;
    }
    int index = rank - 1;
    // The shift runs from the bottom up so that no entry is overwritten before it is copied. In a
    // full table of 10, last is 9 and the tenth game drops out; with 4 used, last is 4, the first
    // free slot.
    int last = std::min(used, limit - 1);
    for (int i = last; i > index; --i) {
        entries[i] = entries[i - 1];
    }
    entries[index] = game;
    used = std::min(used + 1, limit);
    return rank;
}

void ScoreTable::merge(const ScoreTable& other) {
    for (int i = 0; i < other.count(); ++i) {
        add(other.entry(i));
    }
}

ScoreTables::ScoreTables(int capacity) {
    for (ScoreTable& table : tables) {
        table = ScoreTable(capacity);
    }
}

void ScoreTables::merge(const ScoreTables& other) {
    for (int kind = 0; kind < GameKindCount; ++kind) {
        tables[kind].merge(other.tables[kind]);
    }
}

void ScoreTables::clear() {
    for (ScoreTable& table : tables) {
        table.clear();
    }
}
