#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/Bindings.h"
#include "platform/InputState_internal.h"
#include "platform/Window.h"
#include "tests/support/VirtualController.h"

// Game controllers made with SDL's virtual joysticks, read without a display:
// SDL's events and joysticks need no video, and the window's pump runs on
// SDL's dummy video driver.

namespace {

using Button = ControllerButton;

// Every button player 1's controllers hold.
std::set<Button> heldButtons(const InputState& input, int player = 0) {
    std::set<Button> held;
    const uint32_t bits = input.controllerButtons(player);
    for (int button = 0; button < static_cast<int>(Button::Count); ++button) {
        if (bits & buttonBit(static_cast<Button>(button))) {
            held.insert(static_cast<Button>(button));
        }
    }
    return held;
}

std::string describe(const std::set<Button>& buttons) {
    const char* const names[] = {"left", "right", "up", "down", "A",
                                 "B",    "Start", "Y",  "Back", "X"};
    static_assert(sizeof names / sizeof names[0] == static_cast<size_t>(Button::Count),
                  "a name for every button");
    std::string text = "{";
    for (Button button : buttons) {
        text += std::string(" ") + names[static_cast<int>(button)];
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

TEST_F(InputStateControllerTest, EachButtonHoldsItselfAndNothingElse) {
    std::unique_ptr<VirtualController> pad;
    ASSERT_NO_FATAL_FAILURE(plug(pad));
    InputState input;
    ASSERT_EQ(input.controllerCount(), 1);

    struct Case {
        int button;
        std::set<Button> held;
    };
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, {Button::DpadLeft}},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, {Button::DpadRight}},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, {Button::DpadDown}},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, {Button::DpadUp}},
        {SDL_CONTROLLER_BUTTON_A, {Button::A}},
        {SDL_CONTROLLER_BUTTON_B, {Button::B}},
        {SDL_CONTROLLER_BUTTON_START, {Button::Start}},
        // A puzzle's retry and its way back.
        {SDL_CONTROLLER_BUTTON_Y, {Button::Y}},
        {SDL_CONTROLLER_BUTTON_BACK, {Button::Back}},
        // The lesson's skip.
        {SDL_CONTROLLER_BUTTON_X, {Button::X}},
        // Buttons the game gives no meaning hold nothing.
        {SDL_CONTROLLER_BUTTON_GUIDE, {}},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(c.button)));
        ASSERT_TRUE(pad->setButton(c.button, true));
        pump(input);
        EXPECT_EQ(heldButtons(input), c.held) << describe(heldButtons(input));
        EXPECT_EQ(input.anyInputHeld(), c.held.empty() ? 0 : 1);
        EXPECT_EQ(input.controllerButtons(1), 0u) << "player 2 has no controller";
        ASSERT_TRUE(pad->setButton(c.button, false));
        pump(input);
        EXPECT_EQ(heldButtons(input), std::set<Button>{}) << describe(heldButtons(input));
        EXPECT_EQ(input.anyInputHeld(), 0);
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
        std::set<Button> held;
    };
    const Step steps[] = {
        {0, 0, {}},
        {12000, 0, {}},  // 37%: inside the dead zone
        {14000, 0, {Button::DpadRight}},
        {11000, 0, {Button::DpadRight}},  // back to 34%: still held
        {9000, 0, {}},                    // 27%: let go
        {11000, 0, {}},                   // 34% from rest: not yet
        {-14000, 0, {Button::DpadLeft}},
        {-32768, 0, {Button::DpadLeft}},
        {-32768, -8000, {Button::DpadLeft}},
        {0, 14000, {Button::DpadDown}},
        {0, -14000, {Button::DpadUp}},
        {32767, 32767, {Button::DpadRight, Button::DpadDown}},
        {32767, 10000, {Button::DpadRight, Button::DpadDown}},
        {32767, 0, {Button::DpadRight}},
        {0, 0, {}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE("stick at " + std::to_string(step.x) + ", " + std::to_string(step.y));
        ASSERT_TRUE(pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, step.x));
        ASSERT_TRUE(pad->setAxis(SDL_CONTROLLER_AXIS_LEFTY, step.y));
        pump(input);
        EXPECT_EQ(heldButtons(input), step.held) << describe(heldButtons(input));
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
            EXPECT_EQ(heldButtons(input), std::set<Button>{}) << axis << " at " << value;
            EXPECT_EQ(input.anyInputHeld(), 0) << axis << " at " << value;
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
    EXPECT_EQ(heldButtons(input), std::set<Button>{Button::A});
}

// Pulled out mid-press: the buttons it held are let go and the controller is
// closed; plugged in again, it plays again.
TEST_F(InputStateControllerTest, UnpluggingWhileHoldingLetsTheButtonsGo) {
    InputState input;
    std::unique_ptr<VirtualController> pad;
    ASSERT_NO_FATAL_FAILURE(plug(pad));
    ASSERT_TRUE(pad->setButton(SDL_CONTROLLER_BUTTON_A, true));
    ASSERT_TRUE(pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768));
    pump(input);
    ASSERT_EQ(heldButtons(input), (std::set<Button>{Button::A, Button::DpadLeft}));

    pad->unplug();
    pump(input);
    EXPECT_EQ(heldButtons(input), std::set<Button>{}) << describe(heldButtons(input));
    EXPECT_EQ(input.controllerCount(), 0);
    EXPECT_EQ(input.anyInputHeld(), 0);
    pump(input);
    EXPECT_EQ(heldButtons(input), std::set<Button>{});

    ASSERT_NO_FATAL_FAILURE(plug(pad));
    ASSERT_TRUE(pad->setButton(SDL_CONTROLLER_BUTTON_START, true));
    pump(input);
    EXPECT_EQ(input.controllerCount(), 1);
    EXPECT_EQ(heldButtons(input), std::set<Button>{Button::Start});
}

// Each controller plays for its own player: the first plugged in for player
// 1, the second for player 2, and what one holds never shows as the other's.
TEST_F(InputStateControllerTest, TwoControllersHoldTheirOwnPlayersButtons) {
    std::unique_ptr<VirtualController> first;
    ASSERT_NO_FATAL_FAILURE(plug(first));
    InputState input;
    std::unique_ptr<VirtualController> second;
    ASSERT_NO_FATAL_FAILURE(plug(second));
    pump(input);
    ASSERT_EQ(input.controllerCount(), 2);
    EXPECT_EQ(input.controllersOf(0), 1);
    EXPECT_EQ(input.controllersOf(1), 1);

    struct Step {
        bool firstLeft;
        bool secondLeft;
        bool secondA;
        std::set<Button> first;
        std::set<Button> second;
    };
    const Step steps[] = {
        {true, false, false, {Button::DpadLeft}, {}},
        {true, true, false, {Button::DpadLeft}, {Button::DpadLeft}},
        {false, true, false, {}, {Button::DpadLeft}},
        {false, true, true, {}, {Button::DpadLeft, Button::A}},
        {false, false, true, {}, {Button::A}},
        {true, false, true, {Button::DpadLeft}, {Button::A}},
        {false, false, false, {}, {}},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(first->setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, step.firstLeft));
        ASSERT_TRUE(second->setButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, step.secondLeft));
        ASSERT_TRUE(second->setButton(SDL_CONTROLLER_BUTTON_A, step.secondA));
        pump(input);
        SCOPED_TRACE(std::to_string(step.firstLeft) + std::to_string(step.secondLeft) +
                     std::to_string(step.secondA));
        EXPECT_EQ(heldButtons(input, 0), step.first) << describe(heldButtons(input, 0));
        EXPECT_EQ(heldButtons(input, 1), step.second) << describe(heldButtons(input, 1));
        EXPECT_EQ(input.anyInputHeld(), step.first.empty() && step.second.empty() ? 0 : 1);
    }
}

// A controller pulled out frees its player for the next one plugged in; the
// one still plugged in keeps its player.
TEST_F(InputStateControllerTest, AnUnpluggedControllersPlayerGoesToTheNextOnePluggedIn) {
    InputState input;
    std::unique_ptr<VirtualController> first;
    std::unique_ptr<VirtualController> second;
    ASSERT_NO_FATAL_FAILURE(plug(first));
    pump(input);
    ASSERT_NO_FATAL_FAILURE(plug(second));
    pump(input);
    ASSERT_TRUE(first->setButton(SDL_CONTROLLER_BUTTON_A, true));
    ASSERT_TRUE(second->setButton(SDL_CONTROLLER_BUTTON_B, true));
    pump(input);
    ASSERT_EQ(heldButtons(input, 0), std::set<Button>{Button::A});
    ASSERT_EQ(heldButtons(input, 1), std::set<Button>{Button::B});

    first->unplug();
    pump(input);
    EXPECT_EQ(input.controllersOf(0), 0);
    EXPECT_EQ(heldButtons(input, 0), std::set<Button>{}) << "player 1's controller is gone";
    EXPECT_EQ(heldButtons(input, 1), std::set<Button>{Button::B}) << "player 2 keeps theirs";

    std::unique_ptr<VirtualController> third;
    ASSERT_NO_FATAL_FAILURE(plug(third));
    ASSERT_TRUE(third->setButton(SDL_CONTROLLER_BUTTON_START, true));
    pump(input);
    EXPECT_EQ(input.controllersOf(0), 1);
    EXPECT_EQ(input.controllersOf(1), 1);
    EXPECT_EQ(heldButtons(input, 0), std::set<Button>{Button::Start});
    EXPECT_EQ(heldButtons(input, 1), std::set<Button>{Button::B});
}

// Past the last player controllers open for nobody: held, they count as input
// but hold no player's buttons, and they keep out of a player freed later,
// which goes to the next controller plugged in.
TEST_F(InputStateControllerTest, ControllersBeyondTheLastPlayerPlayForNobody) {
    InputState input;
    std::vector<std::unique_ptr<VirtualController>> pads(MaxPlayers + 1);
    for (auto& pad : pads) {
        ASSERT_NO_FATAL_FAILURE(plug(pad));
        pump(input);
    }
    ASSERT_EQ(input.controllerCount(), MaxPlayers + 1);
    ASSERT_TRUE(pads.back()->setButton(SDL_CONTROLLER_BUTTON_A, true));
    pump(input);
    EXPECT_EQ(input.anyInputHeld(), 1);
    for (int player = 0; player < MaxPlayers; ++player) {
        EXPECT_EQ(input.controllersOf(player), 1) << player;
        EXPECT_EQ(input.controllerButtons(player), 0u) << player;
    }
    EXPECT_EQ(input.controllerButtons(-1), 0u);
    EXPECT_EQ(input.controllerButtons(MaxPlayers), 0u);

    pads.front()->unplug();
    pump(input);
    EXPECT_EQ(input.controllersOf(0), 0);
    EXPECT_EQ(input.controllerButtons(0), 0u);
    std::unique_ptr<VirtualController> late;
    ASSERT_NO_FATAL_FAILURE(plug(late));
    ASSERT_TRUE(late->setButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true));
    pump(input);
    EXPECT_EQ(heldButtons(input, 0), std::set<Button>{Button::DpadUp});
}

// Past the last slot controllers wait; one pulled out makes room for them.
TEST_F(InputStateControllerTest, AControllerBeyondTheLastSlotTakesAFreedOne) {
    InputState input;
    std::vector<std::unique_ptr<VirtualController>> pads(InputState::MaxControllers + 1);
    for (auto& pad : pads) {
        ASSERT_NO_FATAL_FAILURE(plug(pad));
    }
    pump(input);
    EXPECT_EQ(input.controllerCount(), InputState::MaxControllers);
    ASSERT_TRUE(pads.back()->setButton(SDL_CONTROLLER_BUTTON_B, true));
    pump(input);
    EXPECT_EQ(input.anyInputHeld(), 0) << "an unopened controller is not read";

    pads.front()->unplug();
    pump(input);
    pump(input);
    EXPECT_EQ(input.controllerCount(), InputState::MaxControllers);
    EXPECT_EQ(input.anyInputHeld(), 1);
    // The first controller's player went to the one waiting.
    EXPECT_EQ(heldButtons(input, 0), std::set<Button>{Button::B});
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
    EXPECT_EQ(window.controllerButtons(0), buttonBit(Button::DpadRight));
}

// A paused game waits for messages, and a controller's Start must still
// resume it: a wait ends when a controller is plugged in or pulled out or
// its buttons change, the stick's past its threshold. A stick trembling
// short of it changes nothing the game reads and ends no wait.
TEST_F(InputStateControllerTest, AWaitEndsForAControllersChangesButNotForASticksTremble) {
    Window window;
    window.open("Trimarble controller", 288, 416);  // no native window on the dummy driver
    auto settle = [&window] {
        for (int i = 0; i < 10; ++i) {
            window.pumpMessage();
        }
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    };
    settle();
    ASSERT_EQ(window.waitForMessage(0.05), 0) << "nothing plugged in, nothing to wait for";

    std::unique_ptr<VirtualController> pad;
    ASSERT_NO_FATAL_FAILURE(plug(pad));
    EXPECT_EQ(window.waitForMessage(5.0), 1) << "a controller plugged in";
    settle();
    struct Step {
        const char* what;
        std::function<bool()> act;
        int ends;
    };
    const Step steps[] = {
        {"the stick trembles short of its threshold",
         [&] { return pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, 6000); }, 0},
        {"and back", [&] { return pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, -6000); }, 0},
        {"the stick pushed past it", [&] { return pad->setAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767); },
         1},
        {"Start pressed", [&] { return pad->setButton(SDL_CONTROLLER_BUTTON_START, true); }, 1},
        {"Start let go", [&] { return pad->setButton(SDL_CONTROLLER_BUTTON_START, false); }, 1},
        {"pulled out",
         [&] {
             pad->unplug();
             return true;
         },
         1},
    };
    for (const Step& step : steps) {
        ASSERT_TRUE(step.act()) << step.what << ": " << SDL_GetError();
        EXPECT_EQ(window.waitForMessage(step.ends ? 5.0 : 0.1), step.ends) << step.what;
        settle();
    }
}
