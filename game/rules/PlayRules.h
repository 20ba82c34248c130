#pragma once

#include <cstdint>

#include "core/ActionSet.h"
#include "game/rules/Board.h"
#include "game/rules/Pair.h"
#include "game/rules/PairColours.h"
#include "game/rules/PairList.h"

// What one update of a player's game did, for the screen to sound and show.
enum class PlayEventKind : uint8_t {
    Landed,       // the falling pair went into the well
    BallsFell,    // a settle step in which loose balls dropped a row
    Matched,      // balls were marked to clear: balls, chain and points say more
    GameOver,     // no new pair can come in
    Settled,      // the well came to rest: balls, the longest chain and points of the whole settle
    VoidDropped,  // pending void balls came into the top row; they settle before the next pair
};

struct PlayEvent {
    PlayEventKind kind = PlayEventKind::Landed;
    int balls = 0;  // Matched: balls this step marked; Settled: balls cleared; VoidDropped: come in
    int chain = 0;  // Matched: the chain's length, 1 for a first match; Settled: the longest
    int points = 0;  // Matched: what the match added to the score; Settled: the settle's sum
};

// The events of one update, in the order they happened. Fixed room, so an
// update allocates nothing; an update makes three at most.
class PlayEvents {
public:
    static constexpr int Capacity = 4;

    void clear() { count = 0; }
    void add(const PlayEvent& event) {
        if (count < Capacity) {
            entries[count++] = event;
        }
    }
    int size() const { return count; }
    const PlayEvent& operator[](int i) const { return entries[i]; }
    // How many events of this kind the update made.
    int countOf(PlayEventKind kind) const;

private:
    int count = 0;
    PlayEvent entries[Capacity];
};

// One player's game from the first pair to game over: the well, the falling
// pair and the colours to come, the fall, settle and key-repeat timers, the
// speed, the score and the chain. Time and the player's held actions flow in
// through update; state and events flow out. It holds no globals and draws
// no random numbers, so any number of games run side by side, and a game's
// seed and actions decide it on any machine.
class PlayRules {
public:
    static constexpr float BoardStepPause = 0.03f;  // seconds between board steps
    static constexpr float MatchPause = -0.5f;      // a match holds the next step ~0.53 s
    static constexpr float StartFallInterval = 1.5f;
    static constexpr float FallIntervalStep = 0.01f;  // faster by this for every match
    static constexpr float FastestFall = 0.1f;
    static constexpr float LandingFallDelay = -1.0f;   // a new pair waits an extra second
    static constexpr float TimeAttackLength = 180.0f;  // seconds of a time-attack game

    // A fresh endless game: an empty well, the first two pairs dealt from
    // seed; it ends only when no new pair can come in.
    void start(uint32_t seed);
    // A puzzle: the prepared well (at rest, as a settle leaves it) and these
    // pairs dealt in order in place of the colour stream. The game is over
    // once a settle leaves the well empty (solved) or after the last pair's
    // settle; nextLeft and nextRight read PairList::NoColour while no pair
    // follows, and so do currentLeft and currentRight once it is over.
    void startPuzzle(const Board& well, const PairList& pairs);
    // 1 once a puzzle is over with every ball cleared.
    int puzzleSolved() const;
    // A fresh time-attack game: as start, with TimeAttackLength seconds on
    // the clock. The clock runs down by each update's dt, settling or not,
    // and the game ends (a GameOver event, timeUp 1) in the update that
    // takes it to 0. A well that fills first ends it early, as ever.
    void startTimeAttack(uint32_t seed);
    // One frame of dt seconds with these actions held (Left, Right, Down and
    // Swap count; any other changes nothing): the pair moves and falls, or
    // the well settles one step. Nothing changes after game over. The events
    // it made are in events() until the next update.
    void update(float dt, ActionSet held);
    // Void balls sent by the other player of a versus match join the pending
    // ones. They drop a row at most after each landing, once its settle has
    // ended and before the next pair comes in; never while a pair falls.
    void addVoid(int balls);
    const PlayEvents& events() const { return happened; }
    // The falling pair where it stands now.
    Pair piece() const { return Pair{pieceColumn, pieceRow}; }
    // What the Match step a board has just taken scores: the balls of the
    // pairs' colours its chain has marked so far, times the chain's length.
    // Void balls score nothing, though their clear counts as a link of the
    // chain: else a well given void balls at random places makes big groups
    // of them by chance and sends back more than it was sent.
    static int matchPoints(const Board& board);

    // --- state, read by the screen and by tests ---
    Board board;
    int currentLeft = 0, currentRight = 0;
    int nextLeft = 0, nextRight = 0;
    int pieceColumn = Pair::StartColumn, pieceRow = Pair::StartRow;  // left ball of the pair
    int busy = 0;  // the well is settling; the pair waits
    int gameOver = 0;
    float boardStepTimer = 0.0f;
    float fallTimer = 0.0f;
    float fallInterval = StartFallInterval;  // seconds between timed drops
    int swapLatch = 0;                       // a swap is held: it acts again once released
    int moveLatch = 0;
    float repeatTimer = 0.0f;
    PairColours pairColours;  // deals the colours of new pairs
    int score = 0;
    // This game so far: pairs landed, and the longest chain one pair set off.
    int pairsDropped = 0;
    int longestChain = 0;
    // --- versus: void balls from the other player; all 0 in a game alone ---
    int pendingVoid = 0;      // waiting to drop into this well: what the meter shows
    uint64_t voidPlaces = 0;  // the stream their places in the top row come from
    int voidDue = 0;          // a settle ended with balls pending: they drop next update
    int voidRowDropped = 0;   // this landing's row has dropped; the next waits for a landing
    int settleBalls = 0, settleChain = 0, settlePoints = 0;  // the settle so far
    // A puzzle's game: its pairs, and the one dealt next as nextLeft/nextRight.
    int puzzle = 0;
    PairList puzzlePairs;
    int puzzleNext = 0;
    // --- time attack: a game against the clock; all 0 in an endless game ---
    int timeLimited = 0;    // startTimeAttack began this game
    float timeLeft = 0.0f;  // seconds on the clock, never below 0
    int timeUp = 0;         // the clock ended the game

private:
    void runClock(float dt);
    void resetPiecePosition();
    void control(float dt, ActionSet held);
    void landPair();
    void settle(float dt);
    void endSettle();
    void dropVoid();
    void bringInNextPair();
    // PlayRulesPuzzle.cpp: the pair list in place of the colour stream.
    void dealNextPair();
    int puzzleOver() const;

    PlayEvents happened;
};
