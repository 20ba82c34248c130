#pragma once

#include <cstdint>

#include "core/ActionSet.h"
#include "game/rules/Board.h"
#include "game/rules/PairList.h"
#include "game/rules/PlayRules.h"

// What a step of the lesson asks for, judged when the well comes to rest
// after the pair lands.
enum class LessonGoal : uint8_t {
    LandOnMarks,  // the pair landed with a ball of the mark's colour on every mark
    RollOff,      // a ball of the pair came to rest in another column than it landed in
    Clear,        // a triangle cleared (a Matched event)
    Chain,        // one settle cleared twice or more in a chain
};

// A place the screen marks in the well: a ball of this colour whose left half
// is at (column, row).
struct LessonMark {
    int column = 0;
    int row = 0;
    int colour = 0;
};

// One step: a prepared well at rest, the pairs dealt for one try, what the
// player must do and the one line that says so.
struct LessonStep {
    static constexpr int MaxMarks = 2;

    const char* line = "";  // static text in the letters Lettering draws
    LessonGoal goal = LessonGoal::LandOnMarks;
    Board well;
    PairList pairs;
    int markCount = 0;
    LessonMark marks[MaxMarks];
};

// The lesson from the title: Steps short steps, each played with the game's
// own rules (PlayRules::startPuzzle on the step's well and pairs) until the
// player has done what the step asks. A step done shows for DonePause
// seconds, then the next one starts; a try that ends without it (the pairs
// used up) shows its well for MissedPause seconds, then the step starts
// again from its prepared well. Skip, pressed at any time, goes on to the
// next step; after the last step the lesson is Finished and stands still.
//
// Time and held actions flow in through update; it holds no globals, so a
// test drives it with scripted actions and dt.
class Lesson {
public:
    static constexpr int Steps = 5;
    static constexpr float DonePause = 1.5f;    // seconds WELL DONE shows before the next step
    static constexpr float MissedPause = 1.0f;  // seconds a missed try shows before the retry

    enum Phase { Playing, Done, Missed, Finished };

    // Step index (0 to Steps - 1; others are clamped). Built once, never changed.
    static const LessonStep& step(int index);

    // Starts the first step.
    void start();
    // Starts a step from its prepared well; past the last step, Finished.
    void startStep(int index);
    // One frame of dt seconds with these actions held. Skip acts once a
    // press; the rest reach the rules while Playing, and those held as a
    // step or a try starts only once let go.
    void update(float dt, ActionSet held);
    // Goes on to the next step at once, or Finished after the last.
    void skip();

    // The step now shown (Steps - 1 once Finished) and its data.
    int stepIndex() const { return current; }
    const LessonStep& shown() const { return step(current); }
    Phase phase() const { return now; }
    // Seconds since the phase began.
    float phaseTime() const { return phaseClock; }
    // Tries of this step that ended without it, since it started.
    int misses() const { return missed; }
    // Steps done by playing, not skipped, since start.
    int stepsDone() const { return doneCount; }

    // The game of the step's try: its well, pair and events.
    PlayRules rules;

private:
    void follow();
    int goalMet(const PlayEvent& settled) const;
    int landedOnMarks() const;
    int landedBallRolled() const;
    void enterPhase(Phase phase);

    int current = 0;
    Phase now = Playing;
    float phaseClock = 0.0f;
    int missed = 0;
    int doneCount = 0;
    int skipLatch = 1;  // Skip held: it acts again once let go
    ActionSet stale;    // held as the try started: kept from the rules until let go
    // The last landing: where the pair's left ball went, and both colours.
    int landedColumn = 0, landedRow = 0, landedLeft = 0, landedRight = 0;
    int matchedThisSettle = 0;
};
