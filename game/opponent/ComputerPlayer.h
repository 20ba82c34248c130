#pragma once

#include <cstdint>

#include "core/ActionSet.h"
#include "game/opponent/MoveSearch.h"
#include "game/rules/VersusView.h"

// What makes one level of the computer opponent: how far it looks, how well
// it judges, how fast its hands are and how often they slip.
struct ComputerStyle {
    int lookAhead = 1;           // 1: the falling pair; 2: the next pair too
    int beam = 1;                // first landings looked at again with the next pair
    int landingsPerUpdate = 24;  // search work per update, so no frame waits for it
    float thinkTime = 0.5f;      // seconds from a new pair to the first key
    float tapInterval = 0.15f;   // seconds from one key press to the next
    int holdsDown = 0;           // 1: holds Down once in place; 0: taps it
    float mistakes = 0.0f;       // chance a pair goes to a place picked at random
    Judgement judgement;
};

// The computer opponent: a function from what its player sees (a VersusView)
// to the actions it holds, one update at a time. It searches where its pair
// can land, then presses Swap, Left, Right and Down at its level's pace as a
// person would. Its choices depend only on the views it is shown and its own
// seeded stream, so a match with a computer plays back exactly.
class ComputerPlayer {
public:
    static constexpr int Levels = 5;

    // The style of a level, 1 (a new player beats it) to 5; others are clamped.
    static ComputerStyle styleOf(int level);
    // Starts afresh at a level, or with a style of one's own.
    void start(int level, uint32_t seed);
    void start(const ComputerStyle& style, uint32_t seed);
    // One frame of dt seconds: what the player holds for it.
    ActionSet update(float dt, const VersusView& view);

    // 1 once the current pair's place is chosen.
    int decided() const { return phase == Moving; }
    // 1 when it will press Down once the pair is in place; 0 when it lets the
    // pair fall by itself. Valid once decided.
    int hurries() const { return hurry; }
    // Where the current pair goes, valid once decided.
    Placement target() const { return goal; }
    // Pairs decided since start.
    int decisions() const { return decisionCount; }
    // Landings the searches simulated since start.
    int landingsSimulated() const { return landingCount; }

private:
    enum Phase { Waiting, Thinking, Moving };
    void beginSearch(const VersusView::Side& own, int pendingVoid);
    int worthHurrying(const VersusView::Side& own) const;
    ActionSet press(Action action);
    uint64_t nextRandom();

    ComputerStyle style;
    uint64_t stream = 0;
    MoveSearch search;
    Phase phase = Waiting;
    Placement goal;
    int hurry = 1;
    int seenPairs = -1;
    int seenGame = -1;
    float thinkClock = 0.0f;
    float tapClock = 0.0f;
    int released = 1;  // a tapped key was let go, so the next press counts
    int decisionCount = 0;
    int landingCount = 0;
};
