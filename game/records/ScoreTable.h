#pragma once

class Replay;

// The games kept apart, each with a table of its own: the endless game and
// the game against the clock. A versus match is kept in neither.
enum class GameKind : int { Endless = 0, TimeAttack = 1 };
constexpr int GameKindCount = 2;
// The kind of game a recording holds: its mode (Replay::TimeAttackMode or
// else the endless game).
GameKind gameKindOf(const Replay& game);

// One finished game, as the scores table keeps it.
struct ScoreEntry {
    int score = 0;
    int longestChain = 0;  // the most clears one pair set off
    int pairsDropped = 0;
    int date = 0;  // the day it ended as yyyymmdd, 20261214 for 14 December 2026
};

// The best games, best first: a higher score ranks higher, and of equal
// scores the one kept earlier. Holds at most its capacity; a game that does
// not beat the last of a full table is not kept.
class ScoreTable {
public:
    // The player's table keeps the ten best games.
    static constexpr int DefaultCapacity = 10;

    explicit ScoreTable(int capacity = DefaultCapacity);

    int capacity() const { return limit; }
    int count() const { return used; }
    // The entry at rank index + 1; index from 0 to count() - 1.
    const ScoreEntry& entry(int index) const { return entries[index]; }
    // The best score kept, 0 for an empty table.
    int bestScore() const;

    // Adds a game; answers its rank (1 for the best) or 0 when it was not
    // kept. Negative values are not a game and are never kept.
    int add(const ScoreEntry& game);
    // The rank a game with this score would take if added now; 0 when it
    // would not be kept.
    int rankFor(int score) const;
    // Adds every game of another table, as if each were added in its order.
    void merge(const ScoreTable& other);
    void clear() { used = 0; }

private:
    static constexpr int MaxCapacity = 1024;
    int limit;
    int used = 0;
    ScoreEntry entries[MaxCapacity];
};

// One ScoreTable for each GameKind, as the scores file holds them.
class ScoreTables {
public:
    explicit ScoreTables(int capacity = ScoreTable::DefaultCapacity);

    int capacity() const { return tables[0].capacity(); }
    ScoreTable& of(GameKind kind) { return tables[static_cast<int>(kind)]; }
    const ScoreTable& of(GameKind kind) const { return tables[static_cast<int>(kind)]; }
    // Each table takes the games of the other's table of its kind.
    void merge(const ScoreTables& other);
    void clear();

private:
    ScoreTable tables[GameKindCount];
};

// Where finished games go: the tables the screens show, and the place a new
// game is recorded, one table for each GameKind. The game's own keeps the
// tables in a file; tests keep them in memory. The forms without a kind are
// the endless game's.
class ScoreBook {
public:
    virtual ~ScoreBook() = default;
    virtual const ScoreTable& table(GameKind kind) = 0;
    const ScoreTable& table() { return table(GameKind::Endless); }
    // Records a finished game in its kind's table; answers its rank there, 0
    // when it was not kept.
    virtual int record(const ScoreEntry& game, GameKind kind) = 0;
    int record(const ScoreEntry& game) { return record(game, GameKind::Endless); }
    // Keeps the recording of the game just recorded at rank 1 of its kind's
    // table (gameKindOf the recording), its best game; 1 when kept.
    virtual int keepBestGame(const Replay& game) {
        (void)game;
        return 0;
    }
    // The best game's recording of a kind; 1 and *game written when there is
    // one.
    virtual int bestGame(Replay* game, GameKind kind) {
        (void)game;
        (void)kind;
        return 0;
    }
    int bestGame(Replay* game) { return bestGame(game, GameKind::Endless); }
    // Called each frame with its time: a save that could not be done at once
    // gets another try. Answers 1 while one still waits.
    virtual int retrySaving(float dt) {
        (void)dt;
        return 0;
    }
};
