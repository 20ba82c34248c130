// The play screens' guide follows the rules: it predicts again when the
// falling pair moved, swapped or came in, and at no other frame.
#include "game/screens/PairGuide_internal.h"

#include <gtest/gtest.h>

#include <string>

#include "core/ActionSet.h"
#include "game/rules/PlayRules.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

ActionSet holding(Action action) {
    ActionSet held;
    held.add(action);
    return held;
}

// Runs frames with nothing held until the well has settled and a new pair
// falls (or the game ended).
void settle(PlayRules& rules, PairGuide& guide) {
    for (int i = 0; i < 2000 && rules.busy && !rules.gameOver; ++i) {
        rules.update(Frame, ActionSet());
        guide.follow(rules);
        if (rules.busy) {
            EXPECT_EQ(guide.shown(), 0) << "no guide while the well settles";
        }
    }
}

}  // namespace

TEST(PairGuideTest, PredictsAgainOnlyWhenThePairMovesSwapsOrComesIn) {
    PlayRules rules;
    rules.start(7);
    PairGuide guide;
    ASSERT_EQ(guide.follow(rules), 1) << "the first pair";
    ASSERT_EQ(guide.shown(), 1);
    EXPECT_EQ(guide.leftColour(), rules.currentLeft);
    EXPECT_EQ(guide.rightColour(), rules.currentRight);
    EXPECT_EQ(guide.guide.left.row, 10) << "an empty well: the pair rests on the floor";
    EXPECT_EQ(guide.guide.left.column, Pair::StartColumn);

    // Frames in which nothing moves: no prediction. The pair waits its
    // first second before it falls.
    for (int i = 0; i < 30; ++i) {
        rules.update(Frame, ActionSet());
        EXPECT_EQ(guide.follow(rules), 0) << "still frame " << i;
    }
    EXPECT_EQ(guide.predictions, 1);

    struct Step {
        const char* what;
        Action held;
    };
    const Step steps[] = {{"left", Action::Left}, {"right", Action::Right}, {"swap", Action::Swap}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        const Pair before = rules.piece();
        const int leftBefore = rules.currentLeft;
        rules.update(Frame, holding(step.held));
        ASSERT_TRUE(rules.piece().column != before.column || rules.currentLeft != leftBefore)
            << "the key acted";
        EXPECT_EQ(guide.follow(rules), 1);
        EXPECT_EQ(guide.leftColour(), rules.currentLeft);
        EXPECT_EQ(guide.guide.left.column, rules.pieceColumn);
        // Let go: nothing changes, nothing is predicted.
        rules.update(Frame, ActionSet());
        EXPECT_EQ(guide.follow(rules), 0);
    }

    // Dropped: while the well settles there is no guide; the next pair gets
    // one at once, though it stands where the last one came in.
    const int before = guide.predictions;
    for (int i = 0; i < 2000 && !rules.busy; ++i) {
        rules.update(Frame, rules.moveLatch ? ActionSet() : holding(Action::Down));
        guide.follow(rules);
    }
    ASSERT_EQ(rules.busy, 1);
    EXPECT_EQ(guide.shown(), 0);
    settle(rules, guide);
    ASSERT_EQ(rules.busy, 0);
    EXPECT_EQ(guide.shown(), 1) << "the new pair is guided";
    EXPECT_EQ(guide.guide.left.row, 9) << "on the last pair";
    EXPECT_GT(guide.predictions, before);
}

TEST(PairGuideTest, ForgettingPredictsAgainAndAPairThatDoesNotFitShowsNothing) {
    PlayRules rules;
    rules.start(11);
    PairGuide guide;
    ASSERT_EQ(guide.follow(rules), 1);
    guide.forget();
    EXPECT_EQ(guide.shown(), 0);
    EXPECT_EQ(guide.follow(rules), 1) << "a guide shown again predicts at once";
    EXPECT_EQ(guide.shown(), 1);

    // A ball where the pair stands: nothing to predict.
    rules.board.placeBall(rules.pieceColumn, rules.pieceRow, 4, 0);
    guide.forget();
    EXPECT_EQ(guide.follow(rules), 1);
    EXPECT_EQ(guide.shown(), 0);

    rules.gameOver = 1;
    EXPECT_EQ(guide.follow(rules), 0);
    EXPECT_EQ(guide.shown(), 0);
}
