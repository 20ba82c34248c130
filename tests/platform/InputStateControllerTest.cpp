#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/KeyCode.h"
#include "platform/InputState_internal.h"
#include "platform/Window.h"
#include "tests/support/VirtualController.h"

// Game controllers made with SDL's virtual joysticks, read without a display:
// SDL's events and joysticks need no video, and the window's pump runs on
// SDL's dummy video driver.

namespace {

// Every code held in the snapshot.
std::set<int> heldKeys(InputState& input) {
    std::set<int> held;
    for (int code = 0; code < 256; ++code) {
        if (input.isKeyDown(code)) {
            held.insert(code);
        }
    }
    return held;
}

std::string describe(const std::set<int>& keys) {
    std::string text = "{";
    for (int key : keys) {
        text += " " + std::to_string(key);
    }
    return text + " }";
}

class InputStateControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The window's pump test must not reach a real display.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }

    // What a frame does: SDL's pump takes the devices' new state, then the
    // InputState reads it.
    static void pump(InputState& input) {
        SDL_PumpEvents();
        ASSERT_EQ(input.pollControllers(), 1);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }

    static void plug(std::unique_ptr<VirtualController>& pad) {
        pad = std::make_unique<VirtualController>();
        ASSERT_TRUE(pad->ok()) << SDL_GetError();
    }
};

}  // namespace

TEST_F(InputStateControllerTest, EachButtonHoldsItsKeyAndNothingElse) {
    std::unique_ptr<VirtualController> pad;
    ASSERT_NO_FATAL_FAILURE(plug(pad));
    InputState input;
    ASSERT_EQ(input.controllerCount(), 1);

    struct Case {
        int button;
        std::set<int> keys;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {KeyLeft}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {KeyRight}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {KeyDown}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {KeyUp}},
        {SDL_CONTROLLER_BUTTON_A, {KeySpace}},
        {SDL_CONTROLLER_BUTTON_B, {KeyControllerB}},
        {SDL_CONTROLLER_BUTTON_START, {KeyControllerStart}},
        // Buttons the game gives no meaning hold nothing.
        {SDL_CONTROLLER_BUTTON_X, {}},
        {SDL_CONTROLLER_BUTTON_Y, {}},
        {SDL_CONTROLLER_BUTTON_BACK, {}},
        {SDL_CONTROLLER_BUTTON_GUIDE, {}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.button)));
        ASSERT_TRUE(pad->setButton(c.button, true));
        pump(input);
        EXPECT_EQ(heldKeys(input), c.keys) << describe(heldKeys(input));
        ASSERT_TRUE(pad->setButton(c.button, false));
        pump(input);
        EXPECT_EQ(heldKeys(input), std::set<int>{}) << describe(heldKeys(input));
    }
}

// The stick holds a direction past 40% of its travel and lets go below 30%;
// between the two it keeps what it had.
TEST_F(InputStateControllerTest, TheStickHoldsDirectionsBeyondItsDeadZone) {
    std::unique_ptr<VirtualController> pad;
    ASSERT_NO_FATAL_FAILURE(plug(pad));
    InputState input;

    struct Step {
        int x;
        int y;  // SDL's y grows downwards
        std::set<int> keys;
    };
    const Step steps[] = {
        {0, 0, {}},
        {12000, 0, {}},  // 37%: inside the dead zone
        {14000, 0, {KeyRight}},
        {11000, 0, {KeyRight}},  // back to 34%: still held
        {9000, 0, {}},           // 27%: let go
        {11000, 0, {}},          // 34% from rest: not yet
        {-14000, 0, {KeyLeft}},
        {-32768, 0, {KeyLeft}},
        {-32768, -8000, {KeyLeft}},
        {0, 14000, {KeyDown}},
        {0, -14000, {KeyUp}},
        {32767, 32767, {KeyRight, KeyDown}},
        {32767, 10000, {KeyRight, KeyDown}},
        {32767, 0, {KeyRight}},
        {0, 0, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("stick at " + std::to_string(step.x) + ", " + std::to_string(step.y));
        ASSERT_TRUE(pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, step.x));
        ASSERT_TRUE(pad->setAxis(SDL_CONTROLLER_AXIS_LEFTY, step.y));
        pump(input);
        EXPECT_EQ(heldKeys(input), step.keys) << describe(heldKeys(input));
    }
}

// Only the left stick plays; the right one and the triggers hold nothing.
TEST_F(InputStateControllerTest, OtherAxesHoldNothing) {
    std::unique_ptr<VirtualController> pad;
    ASSERT_NO_FATAL_FAILURE(plug(pad));
    InputState input;
    for (int axis : {SDL_CONTROLLER_AXIS_RIGHTX, SDL_CONTROLLER_AXIS_RIGHTY,
                     SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT}) {
        for (int value : {-32768, 32767}) {
            ASSERT_TRUE(pad->setAxis(axis, value));
            pump(input);
            EXPECT_EQ(heldKeys(input), std::set<int>{}) << axis << " at " << value;
        }
        ASSERT_TRUE(pad->setAxis(axis, 0));
    }
}

TEST_F(InputStateControllerTest, AControllerPluggedInLaterIsOpenedAndRead) {
    InputState input;
    pump(input);
    ASSERT_EQ(input.controllerCount(), 0);

    std::unique_ptr<VirtualController> pad;
    ASSERT_NO_FATAL_FAILURE(plug(pad));
    ASSERT_TRUE(pad->setButton(SDL_CONTROLLER_BUTTON_A, true));
    pump(input);
    EXPECT_EQ(input.controllerCount(), 1);
    EXPECT_EQ(input.isKeyDown(KeySpace), 1);
}

// Pulled out mid-press: the keys it held are let go and the controller is
// closed; plugged in again, it plays again.
TEST_F(InputStateControllerTest, UnpluggingWhileHoldingLetsTheKeysGo) {
    InputState input;
    std::unique_ptr<VirtualController> pad;
    ASSERT_NO_FATAL_FAILURE(plug(pad));
    ASSERT_TRUE(pad->setButton(SDL_CONTROLLER_BUTTON_A, true));
    ASSERT_TRUE(pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
    pump(input);
    ASSERT_EQ(heldKeys(input), (std::set<int>{KeySpace, KeyLeft}));

    pad->unplug();
    pump(input);
    EXPECT_EQ(heldKeys(input), std::set<int>{}) << describe(heldKeys(input));
    EXPECT_EQ(input.controllerCount(), 0);
    pump(input);
    EXPECT_EQ(heldKeys(input), std::set<int>{});

    ASSERT_NO_FATAL_FAILURE(plug(pad));
    ASSERT_TRUE(pad->setButton(SDL_CONTROLLER_BUTTON_START, true));
    pump(input);
    EXPECT_EQ(input.controllerCount(), 1);
    EXPECT_EQ(heldKeys(input), std::set<int>{KeyControllerStart});
}

// A key is held while any controller holds it.
TEST_F(InputStateControllerTest, TwoControllersHoldKeysTogether) {
    std::unique_ptr<VirtualController> first;
    ASSERT_NO_FATAL_FAILURE(plug(first));
    InputState input;
    std::unique_ptr<VirtualController> second;
    ASSERT_NO_FATAL_FAILURE(plug(second));

    struct Step {
        bool firstLeft;
        bool secondLeft;
        bool secondA;
        std::set<int> keys;
    };
    const Step steps[] = {
        {true, false, false, {KeyLeft}},  {true, true, false, {KeyLeft}},
        {false, true, false, {KeyLeft}},  {false, true, true, {KeyLeft, KeySpace}},
        {false, false, true, {KeySpace}}, {true, false, true, {KeyLeft, KeySpace}},
        {false, false, false, {}},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(first->setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, step.firstLeft));
        ASSERT_TRUE(second->setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, step.secondLeft));
        ASSERT_TRUE(second->setButton(SDL_CONTROLLER_BUTTON_A, step.secondA));
        pump(input);
        EXPECT_EQ(input.controllerCount(), 2);
        EXPECT_EQ(heldKeys(input), step.keys)
            << step.firstLeft << step.secondLeft << step.secondA << describe(heldKeys(input));
    }

    // One pulled out while both hold the same key: the other still holds it.
    ASSERT_TRUE(first->setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    ASSERT_TRUE(second->setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true));
    pump(input);
    first->unplug();
    pump(input);
    EXPECT_EQ(input.controllerCount(), 1);
    EXPECT_EQ(heldKeys(input), std::set<int>{KeyLeft});
}

// Past the last slot controllers wait; one pulled out makes room for them.
TEST_F(InputStateControllerTest, AControllerBeyondTheLastSlotTakesAFreedOne) {
    InputState input;
    std::vector<std::unique_ptr<VirtualController>> pads(InputState::maxControllers + 1);
    for (auto& pad : pads) {
        ASSERT_NO_FATAL_FAILURE(plug(pad));
    }
    pump(input);
    EXPECT_EQ(input.controllerCount(), InputState::maxControllers);
    ASSERT_TRUE(pads.back()->setButton(SDL_CONTROLLER_BUTTON_B, true));
    pump(input);
    EXPECT_EQ(input.isKeyDown(KeyControllerB), 0);

    pads.front()->unplug();
    pump(input);
    pump(input);
    EXPECT_EQ(input.controllerCount(), InputState::maxControllers);
    EXPECT_EQ(input.isKeyDown(KeyControllerB), 1);
}

// A stick's axis queues events as fast as a mouse does. The window's pump
// takes them on the way to the next message, so a close request behind a
// thousand of them costs a few calls, not one frame each, and the stick
// reads where it ended.
TEST_F(InputStateControllerTest, ACloseRequestBehindAxisEventsIsTakenWithinAFewCalls) {
    Window window;
    window.open("Trimarble controller", 288, 416);  // no native window on the dummy driver
    std::unique_ptr<VirtualController> pad;
    ASSERT_NO_FATAL_FAILURE(plug(pad));
    SDL_PumpEvents();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);

    for (int i = 0; i < 1000; ++i) {
        ASSERT_TRUE(pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, i % 2 ? -32768 : 32767));
        ASSERT_TRUE(pad->setButton(SDL_CONTROLLER_BUTTON_A, i % 2 == 0));
        SDL_PumpEvents();
    }
    ASSERT_TRUE(pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1) << SDL_GetError();
    // The backlog is really there, ahead of the request.
    ASSERT_GE(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_JOYAXISMOTION, SDL_CONTROLLERBUTTONUP),
              2000);

    const int fewCalls = 3;
    int calls = 0;
    int answer = 1;
    while (answer == 1 && calls < 5000) {
        answer = window.pumpMessage();
        ++calls;
    }
    EXPECT_EQ(answer, 0);
    EXPECT_LE(calls, fewCalls) << "calls to pumpMessage until the close request was taken";
    EXPECT_EQ(window.isKeyDown(KeyRight), 1);
    EXPECT_EQ(window.isKeyDown(KeyLeft), 0);
    EXPECT_EQ(window.isKeyDown(KeySpace), 0);
}
