// The lesson's steps driven by scripted actions and dt: the right play does
// each step once the well is at rest, and the wrong plays never do.
#include "game/rules/Lesson.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/rules/PuzzlePlayer.h"
#include "tests/game/BoardPicture.h"

namespace {

constexpr float Frame = PuzzlePlayer::Frame;

ActionSet only(Action action) {
    return ActionSet(ActionSet::bitOf(action));
}

int sameWell(const Board& a, const Board& b) {
    return showWell(a) == showWell(b);
}

// What one try of a step came to.
struct TryResult {
    Lesson::Phase phase = Lesson::Playing;  // when the try ended, or Playing
    int landed = 0;                         // the pair had landed by then
    int atRest = 0;                         // the well was at rest by then
    int matches = 0;                        // Matched events seen
    int longestChain = 0;
    std::string well;  // the well as the try ended
};

// Plays one try of the step shown: a frame with nothing held (a key from the
// last step let go), then the move through the actions a player holds (the
// colours swapped if it says so, slides along the top row, Down), until the
// step is done or missed.
TryResult playTry(Lesson& lesson, PuzzleMove move) {
    TryResult result;
    lesson.update(Frame, ActionSet());
    const PuzzlePlayer player(&move, 1);
    for (int frame = 0; frame < PuzzlePlayer::FramesPerMove * 2; ++frame) {
        lesson.update(Frame, player.actions(lesson.rules));
        const PlayEvents& events = lesson.rules.events();
        result.matches += events.countOf(PlayEventKind::Matched);
        for (int i = 0; i < events.size(); ++i) {
            if (events[i].kind == PlayEventKind::Matched && events[i].chain > result.longestChain) {
                result.longestChain = events[i].chain;
            }
        }
        if (lesson.phase() != Lesson::Playing) {
            break;
        }
    }
    result.phase = lesson.phase();
    result.landed = lesson.rules.pairsDropped == 1;
    result.atRest = !lesson.rules.busy;
    result.well = showWell(lesson.rules.board);
    return result;
}

const char* phaseName(Lesson::Phase phase) {
    static const char* const names[] = {"Playing", "Done", "Missed", "Finished"};
    return names[phase];
}

}  // namespace

// Each step with the play it asks for, and with plays close to it that are
// wrong: the right play is done only once its pair has landed and the well
// is at rest; a wrong one is a miss once the step's pair is used up.
TEST(LessonTest, EachStepIsDoneByItsPlayAndNotByAWrongOne) {
    struct Case {
        int step;
        PuzzleMove move;  // the pair's column (its left ball) and whether swapped
        Lesson::Phase ended;
        const char* what;
    };
    const Case cases[] = {
        {0, {1, 0}, Lesson::Done, "slid four columns left onto the marks"},
        {0, {5, 0}, Lesson::Missed, "dropped where it comes in"},
        {0, {2, 0}, Lesson::Missed, "half a ball right of the marks"},
        {0, {0, 0}, Lesson::Missed, "half a ball left of the marks"},
        {1, {5, 1}, Lesson::Done, "swapped, dropped on the marks"},
        {1, {5, 0}, Lesson::Missed, "not swapped"},
        {1, {4, 1}, Lesson::Missed, "swapped, but dropped beside the marks"},
        {2, {8, 0}, Lesson::Done, "astride the green ball: both roll off"},
        {2, {8, 1}, Lesson::Done, "astride, the colours swapped: both still roll"},
        {2, {6, 0}, Lesson::Missed, "half on its left: the other ball takes the room to roll"},
        {2, {10, 0}, Lesson::Missed, "half on its right: the other ball takes the room"},
        {2, {9, 0}, Lesson::Missed, "squarely on top: whole supported"},
        {2, {5, 0}, Lesson::Missed, "on the floor, away from it"},
        {3, {1, 0}, Lesson::Done, "a red above the first two reds: a triangle"},
        {3, {3, 0}, Lesson::Done, "a red above the last two reds: a triangle"},
        {3, {1, 1}, Lesson::Done, "swapped: the red lands above the last two"},
        {3, {6, 0}, Lesson::Missed, "a line of four is no triangle"},
        {3, {5, 0}, Lesson::Missed, "a red touching the line off its end: no triangle"},
        {3, {0, 0}, Lesson::Missed, "a red stacked on the first: no triangle"},
        {4, {4, 0}, Lesson::Done, "the red on the marks: the reds clear, the blue falls"},
        {4, {2, 1}, Lesson::Done, "swapped, the red falls onto the same place"},
        {4, {8, 0}, Lesson::Missed, "the yellow triangle clears alone: no chain"},
        {4, {5, 0}, Lesson::Missed, "the red on the line of reds: no triangle"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.step + 1) + " " + c.what);
        Lesson lesson;
        lesson.start();
        lesson.startStep(c.step);
        const TryResult result = playTry(lesson, c.move);
        EXPECT_EQ(c.ended, result.phase) << phaseName(result.phase) << "\n" << result.well;
        EXPECT_EQ(c.step, lesson.stepIndex());
        EXPECT_EQ(1, result.landed) << "judged only after the landing";
        EXPECT_EQ(1, result.atRest) << "judged only with the well at rest";
        EXPECT_EQ(c.ended == Lesson::Done ? 1 : 0, lesson.stepsDone());
    }
}

// The wrong plays that make a match are told apart by what the step asks:
// the chain step's lone yellow triangle clears, but with no chain.
TEST(LessonTest, TheChainStepCountsTheChainNotTheClear) {
    struct Case {
        PuzzleMove move;
        int matches;
        int chain;
    };
    const Case cases[] = {{{4, 0}, 2, 2}, {{8, 0}, 1, 1}, {{5, 0}, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.move.column);
        Lesson lesson;
        lesson.start();
        lesson.startStep(4);
        const TryResult result = playTry(lesson, c.move);
        EXPECT_EQ(c.matches, result.matches) << result.well;
        EXPECT_EQ(c.chain, result.longestChain);
    }
}

// Left alone, every step's pair falls where it comes in, which does no step:
// each try is missed and the step starts again from its prepared well, for a
// minute of frames.
TEST(LessonTest, NoStepIsDoneWithoutThePlayer) {
    for (int index = 0; index < Lesson::Steps; ++index) {
        SCOPED_TRACE(index + 1);
        Lesson lesson;
        lesson.start();
        lesson.startStep(index);
        for (int frame = 0; frame < 60 * 60; ++frame) {
            lesson.update(Frame, ActionSet());
            ASSERT_NE(Lesson::Done, lesson.phase()) << "frame " << frame;
        }
        EXPECT_EQ(index, lesson.stepIndex());
        EXPECT_GE(lesson.misses(), 2) << "the pair fell by itself and missed, more than once";
        EXPECT_EQ(0, lesson.stepsDone());
    }
}

// The five right plays one after another: each step done shows for
// DonePause, then the next starts from its own prepared well; after the last
// the lesson is finished and stands still.
TEST(LessonTest, TheRightPlaysWalkThroughEveryStepToTheEnd) {
    const PuzzleMove plays[Lesson::Steps] = {{1, 0}, {5, 1}, {8, 0}, {1, 0}, {4, 0}};
    Lesson lesson;
    lesson.start();
    ASSERT_EQ(0, lesson.stepIndex());
    for (int index = 0; index < Lesson::Steps; ++index) {
        SCOPED_TRACE(index + 1);
        ASSERT_EQ(index, lesson.stepIndex());
        ASSERT_EQ(Lesson::Playing, lesson.phase());
        EXPECT_TRUE(sameWell(lesson.rules.board, Lesson::step(index).well));
        ASSERT_EQ(Lesson::Done, playTry(lesson, plays[index]).phase);
        // The well stands as it came to rest while WELL DONE shows.
        const std::string rested = showWell(lesson.rules.board);
        while (lesson.phaseTime() + Frame < Lesson::DonePause) {
            lesson.update(Frame, only(Action::Down));
            ASSERT_EQ(Lesson::Done, lesson.phase());
            ASSERT_EQ(rested, showWell(lesson.rules.board));
        }
        lesson.update(Frame, ActionSet());
        lesson.update(Frame, ActionSet());
    }
    EXPECT_EQ(Lesson::Finished, lesson.phase());
    EXPECT_EQ(Lesson::Steps, lesson.stepsDone());
    const std::string ended = showWell(lesson.rules.board);
    for (int frame = 0; frame < 600; ++frame) {
        lesson.update(Frame, frame % 2 ? only(Action::Skip) : only(Action::Down));
    }
    EXPECT_EQ(Lesson::Finished, lesson.phase());
    EXPECT_EQ(Lesson::Steps - 1, lesson.stepIndex());
    EXPECT_EQ(ended, showWell(lesson.rules.board));
}

// A missed try shows its well for MissedPause, then the step starts again
// from its prepared well; Down held across the restart does not drop the new
// pair until let go and pressed again.
TEST(LessonTest, AMissedTryStartsTheStepAgainFromItsWell) {
    Lesson lesson;
    lesson.start();
    ASSERT_EQ(Lesson::Missed, playTry(lesson, PuzzleMove{5, 0}).phase);
    EXPECT_FALSE(sameWell(lesson.rules.board, Lesson::step(0).well));
    EXPECT_EQ(1, lesson.misses());
    int frames = 0;
    while (lesson.phase() == Lesson::Missed && frames < 600) {
        lesson.update(Frame, only(Action::Down));
        ++frames;
    }
    EXPECT_EQ(Lesson::Playing, lesson.phase());
    EXPECT_NEAR(Lesson::MissedPause, frames * Frame, 2.0f * Frame);
    EXPECT_EQ(0, lesson.stepIndex());
    EXPECT_EQ(1, lesson.misses());
    EXPECT_TRUE(sameWell(lesson.rules.board, Lesson::step(0).well));
    for (int i = 0; i < 30; ++i) {
        lesson.update(Frame, only(Action::Down));
    }
    EXPECT_EQ(0, lesson.rules.pieceRow) << "the Down held from the last try is kept from the pair";
    lesson.update(Frame, ActionSet());
    lesson.update(Frame, only(Action::Down));
    EXPECT_EQ(1, lesson.rules.pieceRow) << "a fresh press drops it";
    // The second try is the same step, played right.
    EXPECT_EQ(Lesson::Done, playTry(lesson, PuzzleMove{1, 0}).phase);
}

// Skip goes on to the next step once a press, whatever the step is doing;
// from the last step it finishes the lesson. A Skip already held as the
// lesson starts waits to be let go.
TEST(LessonTest, SkipGoesOnOnceAPressFromAnyPhase) {
    Lesson lesson;
    lesson.start();
    for (int i = 0; i < 10; ++i) {
        lesson.update(Frame, only(Action::Skip));
    }
    EXPECT_EQ(0, lesson.stepIndex()) << "held from before the lesson";
    lesson.update(Frame, ActionSet());
    for (int i = 0; i < 10; ++i) {
        lesson.update(Frame, only(Action::Skip));
    }
    EXPECT_EQ(1, lesson.stepIndex()) << "one press, one step, however long held";
    EXPECT_EQ(Lesson::Playing, lesson.phase());
    EXPECT_TRUE(sameWell(lesson.rules.board, Lesson::step(1).well));

    // From a missed try and from a step done.
    ASSERT_EQ(Lesson::Missed, playTry(lesson, PuzzleMove{5, 0}).phase);
    lesson.update(Frame, only(Action::Skip));
    EXPECT_EQ(2, lesson.stepIndex());
    EXPECT_EQ(Lesson::Playing, lesson.phase());
    ASSERT_EQ(Lesson::Done, playTry(lesson, PuzzleMove{8, 0}).phase);
    lesson.update(Frame, only(Action::Skip));
    EXPECT_EQ(3, lesson.stepIndex());
    EXPECT_TRUE(sameWell(lesson.rules.board, Lesson::step(3).well));
    EXPECT_EQ(0, lesson.rules.pairsDropped);

    for (int step = 4; step <= Lesson::Steps; ++step) {
        lesson.update(Frame, ActionSet());
        lesson.update(Frame, only(Action::Skip));
    }
    EXPECT_EQ(Lesson::Finished, lesson.phase());
    EXPECT_EQ(1, lesson.stepsDone()) << "skipped steps are not counted as done";
}

// The steps' data: every well at rest with nothing to match, marks inside
// the well on the balls the step deals, and lines in letters the game draws.
TEST(LessonTest, EveryStepStartsFromAWellAtRest) {
    const char* const drawn = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789 .:-/#+!%";
    for (int index = 0; index < Lesson::Steps; ++index) {
        const LessonStep& step = Lesson::step(index);
        SCOPED_TRACE(step.line);
        Board settled = step.well;
        int steps = 0;
        while (settled.step(1) && steps < 1000) {
            ++steps;
        }
        EXPECT_EQ(showWell(step.well), showWell(settled)) << "already at rest";
        EXPECT_EQ(0, settled.clearedCount()) << "nothing matches before the pair";
        ASSERT_EQ(1, step.pairs.count);
        ASSERT_GT(std::strlen(step.line), 0u);
        EXPECT_EQ(std::strspn(step.line, drawn), std::strlen(step.line));
        EXPECT_GE(step.markCount, 1);
        for (int i = 0; i < step.markCount; ++i) {
            const LessonMark& mark = step.marks[i];
            EXPECT_TRUE(mark.colour == step.pairs.left[0] || mark.colour == step.pairs.right[0]);
            EXPECT_EQ(Board::Empty, step.well.cell(mark.column, mark.row));
            EXPECT_EQ(Board::Empty, step.well.cell(mark.column + 1, mark.row));
        }
        if (step.goal == LessonGoal::RollOff) {
            // What the roll is judged by: no ball of the pair's colours to begin with.
            for (int row = 0; row < Board::Rows; ++row) {
                for (int column = 0; column < Board::Columns; ++column) {
                    EXPECT_NE(step.pairs.left[0], step.well.cell(column, row));
                    EXPECT_NE(step.pairs.right[0], step.well.cell(column, row));
                }
            }
        }
    }
    EXPECT_EQ(Lesson::step(Lesson::Steps - 1).line, Lesson::step(Lesson::Steps).line) << "clamped";
}
