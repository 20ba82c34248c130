// The lesson: its steps as data, and the game of each step judged as it goes.
#include "game/rules/Lesson.h"

#include <cstring>
#include <initializer_list>

#include "game/rules/Pair.h"

namespace {

constexpr int Red = 0;
constexpr int Blue = 1;
constexpr int Green = 2;
constexpr int Light = 3;
constexpr int Yellow = 4;

// A well from text rows, the last of them row 10: one character a half-ball
// cell, a ball's colour letter (R B G L Y) at its left half, anything else
// where no left half is.
Board wellOf(std::initializer_list<const char*> rows) {
    static const char Letters[] = "RBGLY";
    Board well;
    int row = Board::Rows - static_cast<int>(rows.size());
    for (const char* text : rows) {
        for (int column = 0; text[column] && column < Board::Columns; ++column) {
            const char* letter = std::strchr(Letters, text[column]);
            if (letter) {
                well.placeBall(column, row, static_cast<int32_t>(letter - Letters), 0);
            }
        }
        ++row;
    }
    return well;
}

LessonStep makeStep(const char* line, LessonGoal goal, const Board& well, int left, int right,
                    std::initializer_list<LessonMark> marks) {
    LessonStep step;
    step.line = line;
    step.goal = goal;
    step.well = well;
    step.pairs.add(left, right);
    for (const LessonMark& mark : marks) {
        if (step.markCount < LessonStep::MaxMarks) {
            step.marks[step.markCount++] = mark;
        }
    }
    return step;
}

// Every well is at rest and matches nothing until the pair lands; the pair
// comes in at column 5, so dropping it where it comes in never does a step.
struct LessonSteps {
    LessonStep steps[Lesson::Steps];

    LessonSteps() {
        // Four slides left, then down onto the floor.
        steps[0] = makeStep("SLIDE WITH LEFT RIGHT. DROP WITH DOWN", LessonGoal::LandOnMarks,
                            Board(), Green, Green, {{1, 10, Green}, {3, 10, Green}});
        // Where it comes in, the colours the other way round.
        steps[1] = makeStep("SPACE SWAPS THE COLOURS. FIT THE MARKS", LessonGoal::LandOnMarks,
                            Board(), Red, Blue, {{5, 10, Blue}, {7, 10, Red}});
        // Astride the green ball, both balls are half supported with a whole
        // ball's room beside them: both roll off. Half on it at either end,
        // the pair's other ball takes that room and nothing rolls. The well
        // holds neither of the pair's colours, so a ball gone from the
        // column it landed in has rolled.
        steps[2] =
            makeStep("DROP ASTRIDE THE BALL: BOTH ROLL OFF", LessonGoal::RollOff,
                     wellOf({".........Gg..."}), Yellow, Light, {{8, 9, Yellow}, {10, 9, Light}});
        // A line of three reds that does not clear; a red above two of them
        // makes a triangle, and all four go.
        steps[3] = makeStep("A TRIANGLE CLEARS ALL REDS TOUCHING IT", LessonGoal::Clear,
                            wellOf({"RrRrRr........"}), Red, Green, {{1, 9, Red}});
        // A red above two of the line of reds clears them all; the blue they
        // held falls between two blues: a chain of two. The yellows clear alone, with no
        // chain.
        steps[4] = makeStep("CLEAR THE REDS: THE BLUE FALLS. A CHAIN", LessonGoal::Chain,
                            wellOf({".Bb...........", ".RrRrRr.......", "BbBbGgGg.YyYy."}), Red,
                            Yellow, {{4, 8, Red}});
    }
};

}  // namespace

const LessonStep& Lesson::step(int index) {
    static const LessonSteps all;
    if (index < 0) {
        index = 0;
    }
    if (index >= Steps) {
        index = Steps - 1;
    }
    return all.steps[index];
}

// --- starting ---

void Lesson::start() {
    doneCount = 0;
    skipLatch = 1;
    startStep(0);
}

void Lesson::startStep(int index) {
    if (index >= Steps) {
        current = Steps - 1;
        enterPhase(Finished);
        return;
    }
    current = index < 0 ? 0 : index;
    missed = 0;
    const LessonStep& shownStep = step(current);
    rules.startPuzzle(shownStep.well, shownStep.pairs);
    stale = ActionSet(~0u);
    enterPhase(Playing);
}

void Lesson::enterPhase(Phase phase) {
    now = phase;
    phaseClock = 0.0f;
}

void Lesson::skip() {
    if (now != Finished) {
        startStep(current + 1);
    }
}

// --- one frame ---

void Lesson::update(float dt, ActionSet held) {
    const int skipHeld = held.has(Action::Skip);
    const int skipPressed = skipHeld && !skipLatch;
    skipLatch = skipHeld;
    if (skipPressed) {
        skip();
        return;
    }
    phaseClock += dt;
    switch (now) {
        case Playing:
            stale = ActionSet(stale.toBits() & held.toBits());
            rules.update(dt, ActionSet(held.toBits() & ~stale.toBits()));
            follow();
            break;
        case Done:
            if (phaseClock >= DonePause) {
                startStep(current + 1);
            }
            break;
        case Missed:
            if (phaseClock >= MissedPause) {
                const int misses = missed;
                startStep(current);
                missed = misses;
            }
            break;
        case Finished:
            break;
    }
}

// The step is judged once the well is at rest; a try the rules end before
// that (the pairs used up, or the well full) is a miss.
void Lesson::follow() {
    const PlayEvents& events = rules.events();
    for (int i = 0; i < events.size() && now == Playing; ++i) {
        switch (events[i].kind) {
            case PlayEventKind::Landed:
                landedColumn = rules.pieceColumn;
                landedRow = rules.pieceRow;
                landedLeft = rules.currentLeft;
                landedRight = rules.currentRight;
                matchedThisSettle = 0;
                break;
            case PlayEventKind::Matched:
                matchedThisSettle = 1;
                break;
            case PlayEventKind::Settled:
                if (goalMet(events[i])) {
                    ++doneCount;
                    enterPhase(Done);
                }
                break;
            case PlayEventKind::GameOver:
                ++missed;
                enterPhase(Missed);
                break;
            case PlayEventKind::BallsFell:
            case PlayEventKind::VoidDropped:
                break;
        }
    }
}

int Lesson::goalMet(const PlayEvent& settled) const {
    switch (shown().goal) {
        case LessonGoal::LandOnMarks:
            return landedOnMarks();
        case LessonGoal::RollOff:
            return landedBallRolled();
        case LessonGoal::Clear:
            return matchedThisSettle;
        case LessonGoal::Chain:
            return settled.chain >= 2;
    }
    return 0;
}

int Lesson::landedOnMarks() const {
    const LessonStep& asked = shown();
    for (int i = 0; i < asked.markCount; ++i) {
        const LessonMark& mark = asked.marks[i];
        const int onLeft = mark.column == landedColumn && mark.colour == landedLeft;
        const int onRight =
            mark.column == landedColumn + Pair::RightBallOffset && mark.colour == landedRight;
        if (mark.row != landedRow || !(onLeft || onRight)) {
            return 0;
        }
    }
    return asked.markCount > 0;
}

// A ball only falls straight down unless it rolls, so a ball of the pair's
// colour missing from the column it landed in has rolled out of it (the
// step's well holds none of the pair's colours, and nothing clears).
int Lesson::landedBallRolled() const {
    const int columns[2] = {landedColumn, landedColumn + Pair::RightBallOffset};
    const int colours[2] = {landedLeft, landedRight};
    for (int ball = 0; ball < 2; ++ball) {
        int stayed = 0;
        for (int row = landedRow; row < Board::Rows; ++row) {
            stayed = stayed || rules.board.cell(columns[ball], row) == colours[ball];
        }
        if (!stayed) {
            return 1;
        }
    }
    return 0;
}
