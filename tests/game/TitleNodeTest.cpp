/*
 * Drives the title screen frame by frame with scripted keys and watches its cursor, the scene
 * switches it asks for and the value update returns: 1 to go on, 0 to end the program. Each test
 * starts on a freshly entered screen, where a confirm key counts only after a frame without one.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "core/KeyCode.h"
#include "game/TitleNode_internal.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/GLTestContext.h"

namespace {

class TitleNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        // Has to be set before the screen is created and entered, so that SDL opens its dummy
        // driver and no sound device is needed.
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        node = new TitleNode();
        node->owner = &keys;
        node->enter();
    }
    void TearDown() override {
        // The node is still null if SetUp stopped before creating it.
        if (node) {
            node->leave();
            node->release();
        }
    }
    // 1/64 is exact in binary, so frame times add up without rounding.
    int frame() { return node->update(1.0f / 64.0f); }

    GLTestContext gl;
    ScriptedKeys keys;
    TitleNode* node = nullptr;
};

}  // namespace

TEST_F(TitleNodeTest, KeypadMovesTheCursorAndKeypadTwoWinsATie) {
    struct Step {
        std::set<int> held;
        int cursor;
    };
    // Each step replaces the whole set of held keys and runs one frame. With keypad 2 and 8
    // together the cursor goes from 0 to 1, which shows that 2 wins.
    const Step steps[] = {
        {{}, 0},        {{KeyPad2}, 1}, {{}, 1}, {{KeyPad8}, 0}, {{KeyPad2, KeyPad8}, 1},
        {{KeyDown}, 1},  // the arrow keys do not move the cursor
        {{KeyPad8}, 0}, {{KeyDown}, 0},
    };
    for (const Step& step : steps) {
        keys.held = step.held;
        EXPECT_EQ(frame(), 1);
        EXPECT_EQ(node->cursor, step.cursor);
    }
    EXPECT_TRUE(keys.switches.empty());
}

TEST_F(TitleNodeTest, AConfirmKeyHeldOnEntryMustBeReleasedFirst) {
    for (int key : {KeySpace, KeyEnter, KeyPad5}) {
        // Entering again sets the latch anew for each key, and the key is down before the first
        // frame runs.
        node->enter();
        keys.switches.clear();
        keys.held = {key};
        for (int i = 0; i < 30; ++i) {
            EXPECT_EQ(frame(), 1);
        }
        EXPECT_TRUE(keys.switches.empty()) << key;
        keys.releaseAll();
        // The release counts only once a frame has seen it; without this frame the next press
        // would look like the same hold.
        frame();
        keys.press(key);
        EXPECT_EQ(frame(), 1);
        ASSERT_EQ(keys.switches.size(), 1u) << key;
        EXPECT_EQ(keys.switches[0], "Game");
        keys.releaseAll();
    }
}

TEST_F(TitleNodeTest, ConfirmingExitEndsTheProgramWithoutASwitch) {
    // A frame with nothing held clears the latch set on entry, so the later Space is accepted.
    frame();
    keys.press(KeyPad2);
    frame();
    keys.press(KeySpace);
    // Keypad 2 is still held here, and the cursor stays on exit while Space confirms it.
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
    // The latch is set on entry even with no key held; the first free frame clears it.
    EXPECT_EQ(node->confirmLatch, 1);
    EXPECT_EQ(node->blinkPhase, 0.0f);
}
