#include <gtest/gtest.h>

#include <cstdlib>

#include "core/KeyCode.h"
#include "game/screens/TitleNode_internal.h"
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
