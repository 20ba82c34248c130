#pragma once

#include <cstdint>

#include "core/ActionSet.h"
#include "game/rules/PlayRules.h"
#include "game/rules/VersusView.h"

// What a versus update did to one side beyond its own game's events.
enum class VersusEventKind : uint8_t {
    Sent,       // balls: void balls that went over to the other side
    Cancelled,  // balls: this side's own pending void balls that what it sent took away
    Received,   // balls: void balls the other side sent, now pending here
    WonGame,
    LostGame,
    DrawnGame,  // both sides lost in the same update
    WonMatch,
    LostMatch,
};

struct VersusEvent {
    VersusEventKind kind = VersusEventKind::Sent;
    int balls = 0;
};

// One side's versus events of one update, in order; fixed room, no allocation.
class VersusEvents {
public:
    static constexpr int Capacity = 8;

    void clear() { count = 0; }
    void add(const VersusEvent& event) {
        if (count < Capacity) {
            entries[count++] = event;
        }
    }
    int size() const { return count; }
    const VersusEvent& operator[](int i) const { return entries[i]; }
    // The balls of every event of this kind, added up (0 when there is none).
    int ballsOf(VersusEventKind kind) const;
    int countOf(VersusEventKind kind) const;

private:
    int count = 0;
    VersusEvent entries[Capacity];
};

// A versus match of two players, side 0 and side 1, each with a game of its
// own on the same pairs. A settle's points become void balls that first
// cancel the sender's pending ones and then go to the other side, to drop
// after its next landing. A game ends when a side's new pair has no room: the
// other side wins it, or nobody when both lose in one update. The first to
// win GamesToWin games wins the match. Time and both sides' actions flow in
// through update; one seed decides everything else.
class VersusMatch {
public:
    static constexpr int GamesToWin = 2;
    static constexpr int MaxGames = 16;  // games whose results are kept; draws make more
    static constexpr int Draw = 2;       // a game's result when nobody won
    static constexpr int NoResult = -1;  // a game still on, or none

    // A fresh match, its first game started: nothing won, both wells empty.
    void start(uint32_t seed);
    // One frame of dt seconds for both sides with the actions each holds.
    // Does nothing once the current game is over, until nextGame. A paused
    // match is one whose update is not called.
    void update(float dt, ActionSet side0, ActionSet side1);
    // Starts the next game once the current one is over. Answers 1, or 0 when
    // the game is still on or the match is over.
    int nextGame();

    // One side's game: its well, pair, score and this update's PlayEvents.
    const PlayRules& rules(int side) const { return players[side & 1]; }
    // The same game to change, as PlayRules' state is open: tests set wells
    // up through it; a screen only reads.
    PlayRules& rules(int side) { return players[side & 1]; }
    const VersusEvents& events(int side) const { return happened[side & 1]; }
    // Void balls waiting to drop into this side's well: its meter.
    int pendingVoid(int side) const { return players[side & 1].pendingVoid; }
    // What side can see of the match, for a computer opponent.
    VersusView view(int side) const;

    int gamesWon(int side) const { return wins[side & 1]; }
    // Games finished so far, draws included.
    int gamesPlayed() const { return played; }
    // 0 or 1 for the side that won game number game (from 0), Draw, or
    // NoResult for a game not finished or not kept.
    int gameResult(int game) const;
    int gameOver() const { return currentOver; }
    int matchOver() const { return wins[0] >= GamesToWin || wins[1] >= GamesToWin; }
    // The side that won the match, or NoResult while it goes on.
    int matchWinner() const;
    // Seconds of play in the current game and in the whole match.
    float gameTime() const { return gameSeconds; }
    float matchTime() const { return matchSeconds; }
    // The seed the current game's pairs come from, the same for both sides.
    uint32_t gameSeed() const { return currentSeed; }

private:
    void startGame();
    void exchange(int side);
    void endGame();

    PlayRules players[2];
    VersusEvents happened[2];
    uint32_t matchSeed = 0;
    uint32_t currentSeed = 0;
    int wins[2] = {0, 0};
    int results[MaxGames] = {};
    int played = 0;
    int currentOver = 0;
    float gameSeconds = 0.0f;
    float matchSeconds = 0.0f;
};
