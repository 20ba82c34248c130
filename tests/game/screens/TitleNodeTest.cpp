#include <gtest/gtest.h>

#include <cstdlib>

#include "core/KeyCode.h"
#include "game/records/VersusResults.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/TitleNode_internal.h"
#include "game/screens/VersusNode_internal.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/GLTestContext.h"

namespace {

class TitleNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        node = new TitleNode();
        node->owner = &keys;
        node->enter();
    }
    void TearDown() override {
        if (node) {
            node->leave();
            node->release();
        }
    }
    int frame() { return node->update(1.0f / 64.0f); }

    GLTestContext gl;
    ScriptedKeys keys;
    TitleNode* node = nullptr;
};

}  // namespace

TEST_F(TitleNodeTest, ArrowsAndKeypadMoveTheCursorAndDownWinsATie) {
    struct Step {
        std::set<int> held;
        int cursor;
    };
    const Step steps[] = {
        {{}, 0},
        {{KeyPad2}, 1},
        {{}, 1},
        {{KeyPad8}, 0},
        {{KeyPad2, KeyPad8}, 1},
        {{KeyUp}, 0},
        {{KeyDown}, 1},
        {{}, 1},
        {{KeyDown, KeyUp}, 1},
        {{KeyPad8}, 0},
        {{KeyDown, KeyPad8}, 1},
        {{KeyUp, KeyPad2}, 1},
        {{KeyUp}, 0},
        {{KeyLeft, KeyRight}, 0},  // sideways keys leave it alone
    };
    for (const Step& step : steps) {
        keys.held = step.held;
        EXPECT_EQ(frame(), 1);
        EXPECT_EQ(node->cursor, step.cursor);
    }
    EXPECT_TRUE(keys.switches.empty());
}

TEST_F(TitleNodeTest, AConfirmKeyHeldOnEntryMustBeReleasedFirst) {
    for (ScriptedKeys::Input key : {ScriptedKeys::Input(KeySpace), ScriptedKeys::Input(KeyEnter),
                                    ScriptedKeys::Input(KeyPad5), ScriptedKeys::Input(KeyPadEnter),
                                    ScriptedKeys::Input(ControllerButton::Start)}) {
        node->enter();
        keys.switches.clear();
        keys.holdOnly({key});
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(frame(), 1);
        }
        EXPECT_TRUE(keys.switches.empty()) << key;
        keys.releaseAll();
        frame();
        keys.press(key);
        EXPECT_EQ(frame(), 1);
        ASSERT_EQ(keys.switches.size(), 1u) << key;
        EXPECT_EQ(keys.switches[0], "Game");
        keys.releaseAll();
    }
}

TEST_F(TitleNodeTest, ConfirmingExitEndsTheProgramWithoutASwitch) {
    frame();
    keys.press(KeyPad2);
    frame();
    keys.press(KeySpace);
    EXPECT_EQ(frame(), 0);
    EXPECT_TRUE(keys.switches.empty());
}

TEST_F(TitleNodeTest, EveryEntryPutsTheCursorBackOnStart) {
    keys.press(KeyPad2);
    frame();
    ASSERT_EQ(node->cursor, 1);
    keys.releaseAll();
    node->leave();
    node->enter();
    EXPECT_EQ(node->cursor, 0);
    EXPECT_EQ(node->confirmLatch, 1);
    EXPECT_EQ(node->blinkPhase, 0.0f);
}

TEST_F(TitleNodeTest, AControllersBNeverConfirms) {
    frame();
    keys.pressButton(ControllerButton::B);
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(frame(), 1);
    }
    keys.press(KeyPad2);
    EXPECT_EQ(frame(), 1) << "not even the exit item";
    EXPECT_TRUE(keys.switches.empty());
}

// While the key card shows, confirms are not taken; one pressed over the card
// acts only when pressed again after the card is gone.
TEST_F(TitleNodeTest, TheKeyCardTogglesWithF1AndHoldsBackConfirms) {
    struct Step {
        std::set<int> held;
        int cardShown;
        size_t switches;
    };
    const Step steps[] = {
        {{}, 0, 0},         {{KeyF1}, 1, 0},
        {{KeyF1}, 1, 0},    {{}, 1, 0},
        {{KeySpace}, 1, 0}, {{}, 1, 0},
        {{KeyEnter}, 1, 0}, {{KeyEnter, KeyF1}, 0, 0},  // closed, with Enter still held from before
        {{KeyEnter}, 0, 0}, {{}, 0, 0},
        {{KeyF1}, 1, 0},    {{}, 1, 0},
        {{KeyF1}, 0, 0},    {{KeySpace}, 0, 1},
    };
    frame();
    for (const Step& step : steps) {
        keys.held = step.held;
        EXPECT_EQ(frame(), 1);
        EXPECT_EQ(node->cardShown, step.cardShown);
        EXPECT_EQ(keys.switches.size(), step.switches);
    }
}

namespace {

// A title that offers matches: the versus screen it hands the choice to.
class TitleVersusTest : public TitleNodeTest {
protected:
    void SetUp() override {
        TitleNodeTest::SetUp();
        if (!node) {
            return;
        }
        versus = new VersusNode();
        versus->silent = 1;
        node->versus = versus;
        node->enter();
    }
    void TearDown() override {
        TitleNodeTest::TearDown();
        if (versus) {
            versus->release();
        }
    }
    // A press of a key, let go the next frame; the node's answer to the press.
    int tap(ScriptedKeys::Input input) {
        keys.press(input);
        int answer = frame();
        keys.releaseAll();
        frame();
        return answer;
    }
    // Turns the first line with Right to a way to play; 1 once there.
    int turnTo(int mode) {
        for (int i = 0; i < TitleNode::Modes && node->mode != mode; ++i) {
            tap(KeyRight);
        }
        return node->mode == mode;
    }

    VersusNode* versus = nullptr;
};

}  // namespace

// Left and Right turn the first line between the ways to play, once a press;
// confirming VERSUS asks for the opponent on the same line, and confirming
// that starts the match against it.
TEST_F(TitleVersusTest, LeftAndRightChooseVersusAndItsOpponent) {
    frame();
    EXPECT_EQ(TitleNode::StartMode, node->mode);
    tap(KeyRight);
    EXPECT_EQ(TitleNode::TimeAttackMode, node->mode) << "TIME ATTACK follows GAME START";
    tap(KeyRight);
    EXPECT_EQ(TitleNode::VersusMode, node->mode) << "then VERSUS";
    tap(KeyRight);
    EXPECT_EQ(TitleNode::StartMode, node->mode)
        << "round again to GAME START: no puzzle screens here";
    tap(KeyLeft);
    tap(KeyLeft);
    EXPECT_EQ(TitleNode::TimeAttackMode, node->mode) << "Left turns back, past PUZZLES";
    tap(KeyRight);
    tap(KeyRight);
    ASSERT_EQ(TitleNode::StartMode, node->mode);
    keys.holdOnly({KeyRight});
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    keys.releaseAll();
    frame();
    EXPECT_EQ(TitleNode::TimeAttackMode, node->mode) << "a key held turns the line once";
    ASSERT_TRUE(turnTo(TitleNode::VersusMode));

    tap(KeySpace);
    ASSERT_EQ(1, node->choosingOpponent);
    EXPECT_TRUE(keys.switches.empty());
    struct Step {
        int key;
        int opponent;
    };
    const Step steps[] = {
        {KeyRight, 4},
        {KeyRight, 5},
        {KeyRight, VersusNode::TwoPlayers},
        {KeyRight, 1},
        {KeyLeft, VersusNode::TwoPlayers},
        {KeyLeft, 5},
        {KeyLeft, 4},
        {KeyLeft, 3},
        {KeyLeft, 2},
    };
    for (const Step& step : steps) {
        tap(step.key);
        EXPECT_EQ(step.opponent, node->opponentChoice);
    }
    tap(KeySpace);
    ASSERT_EQ(1u, keys.switches.size());
    EXPECT_EQ("Versus", keys.switches[0]);
    EXPECT_EQ(2, versus->opponent());
}

// While the opponent is asked for, the second line goes back instead of
// ending the program, and a new visit to the title asks nothing.
TEST_F(TitleVersusTest, BackLeavesTheOpponentUnchosen) {
    frame();
    ASSERT_TRUE(turnTo(TitleNode::VersusMode));
    tap(KeySpace);
    ASSERT_EQ(1, node->choosingOpponent);
    tap(KeyDown);
    EXPECT_EQ(1, tap(KeySpace)) << "BACK does not end the program";
    EXPECT_EQ(0, node->choosingOpponent);
    EXPECT_TRUE(keys.switches.empty());

    tap(KeyUp);
    tap(KeySpace);
    ASSERT_EQ(1, node->choosingOpponent);
    node->leave();
    node->enter();
    EXPECT_EQ(0, node->choosingOpponent);
    EXPECT_EQ(0, node->cursor);
}

// The table of best games ends with the matches won and lost against each
// level of the computer played, and shows even before any solo game.
TEST_F(TitleVersusTest, TheTableCountsTheMatchesAgainstEachLevel) {
    struct Tally : VersusBook {
        const VersusTally& tally() override { return kept; }
        void recordMatch(int, int) override {}
        VersusTally kept;
    } book;
    versus->results = &book;
    node->leave();
    node->enter();
    EXPECT_STREQ("", node->versusLine()) << "no match played";
    book.kept.wins[1] = 2;
    book.kept.losses[1] = 1;
    book.kept.losses[4] = 3;
    node->leave();
    node->enter();
    EXPECT_STREQ("VS CPU  1: 2-1  4: 0-3", node->versusLine());
    for (float t = 0.0f; t <= TitleNode::IdleBeforeTable; t += 1.0f / 64.0f) {
        frame();
    }
    EXPECT_EQ(1, node->tableShown());
    versus->results = nullptr;
}

// TIME ATTACK, the first line's second way to play, tells the play screen to
// play against the clock and switches to it; GAME START still starts the
// endless game at once. Without a versus screen the line turns between the
// two alone.
TEST_F(TitleVersusTest, TimeAttackStartsTheGameAgainstTheClock) {
    GameNode* play = new GameNode();
    play->silent = 1;
    node->play = play;
    frame();
    ASSERT_TRUE(turnTo(TitleNode::TimeAttackMode));
    tap(KeySpace);
    ASSERT_EQ(1u, keys.switches.size());
    EXPECT_EQ("Game", keys.switches[0]);
    EXPECT_EQ(1, play->timeAttack);
    EXPECT_EQ(0, node->choosingOpponent);
    play->enter();
    EXPECT_EQ(1, play->rules.timeLimited);
    EXPECT_STREQ("3:00", play->clockLine());
    play->leave();

    node->leave();
    node->enter();
    frame();
    ASSERT_TRUE(turnTo(TitleNode::StartMode));
    tap(KeySpace);
    ASSERT_EQ(2u, keys.switches.size());
    EXPECT_EQ("Game", keys.switches[1]);
    EXPECT_EQ(0, play->timeAttack);
    play->enter();
    EXPECT_EQ(0, play->rules.timeLimited);
    play->leave();

    node->versus = nullptr;
    node->leave();
    node->enter();
    frame();
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        tap(KeyRight);
        seen.push_back(node->mode);
    }
    EXPECT_EQ((std::vector<int>{TitleNode::TimeAttackMode, TitleNode::StartMode,
                                TitleNode::TimeAttackMode, TitleNode::StartMode}),
              seen)
        << "no VERSUS without its screen";
    node->versus = versus;
    play->release();
}
