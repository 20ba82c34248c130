#include <SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "core/Bindings.h"
#include "platform/InputState_internal.h"
#include "platform/MessageBox.h"
#include "platform/Window.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/VirtualController.h"
#include "tests/support/XInputDriver.h"

namespace {

struct KeyPress {
    const char* xdotoolKey;  // a key name, or an X keycode (keypad keys)
    int code;                // the key code it must read under
    int distinctFrom;        // a code that must stay clear meanwhile, or 0
};

// The keys the game reads. Keypad keys go by X keycode: sent by name, xdotool
// would switch Num Lock to reach the name's level.
const KeyPress GameKeys[] = {
    {"Escape", 1, 0},  {"Return", 28, 156}, {"space", 57, 0},  {"88", 80, 208},
    {"83", 75, 203},   {"84", 76, 0},       {"85", 77, 205},   {"80", 72, 200},
    {"Left", 203, 75}, {"Right", 205, 77},  {"Down", 208, 80},
};

void ignoreBoxes(const char*, const char*, MessageBoxIcon, void*) {}

}  // namespace

TEST(InputStateTest, BeforeTheFirstPollNoKeyIsHeld) {
    InputState input;
    for (int code = 0; code < 256; ++code) {
        EXPECT_EQ(input.isKeyDown(code), 0) << code;
    }
}

TEST(InputStateTest, CodesOutsideTheTableAnswerZero) {
    InputState input;
    input.pollKeyboard();
    EXPECT_EQ(input.isKeyDown(-1), 0);
    EXPECT_EQ(input.isKeyDown(256), 0);
    EXPECT_EQ(input.isKeyDown(300), 0);
}

TEST(InputStateTest, WithoutAJoystickTheAxesHaveNoReading) {
    InputState input;
    if (input.hasJoystick()) {
        GTEST_SKIP() << "a joystick is attached";
    }
    int x = 0, y = 0;
    EXPECT_EQ(input.getJoystickAxes(&x, &y), 1);
    EXPECT_EQ(x, 35535);
    EXPECT_EQ(y, 35535);
    EXPECT_FALSE(input.hasForceEffect());
    EXPECT_EQ(input.acquireDevices(), 1);
}

// Real X key events, held over several frames, with Num Lock on and off.
class KeyboardOnScreenTest : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        setMessageBoxHandler(ignoreBoxes, nullptr);
        window.open("Trimarble keys", 288, 416);
        window.createGLContext();
        window.show();
        if (!window.isOpen()) {
            GTEST_SKIP() << "no window: " << window.windowError();
        }
        ASSERT_TRUE(XInputDriver::focus(window.nativeWindow(), pump));
        ASSERT_TRUE(XInputDriver::setNumLock(GetParam(), pump));
    }
    void TearDown() override {
        XInputDriver::setNumLock(false, pump);
        setMessageBoxHandler(nullptr, nullptr);
    }

    // Pumps until the key reads as held (1) or released (0); whether it did.
    bool keyReads(int code, int state) {
        return pumpUntil([this, code, state] { return window.isKeyDown(code) == state; }, pump);
    }

    Window window;
    XInputDriver::Pump pump = [this] { window.pumpMessage(); };
};

TEST_P(KeyboardOnScreenTest, GameKeysReadUnderTheirCodesWhileHeld) {
    for (const KeyPress& key : GameKeys) {
        SCOPED_TRACE(std::string("key ") + key.xdotoolKey);
        ASSERT_TRUE(XInputDriver::xdotool(std::string("keydown ") + key.xdotoolKey));
        EXPECT_TRUE(keyReads(key.code, 1));
        // One press makes one event: a second code read for the same key
        // would be held in this same snapshot.
        if (key.distinctFrom != 0) {
            EXPECT_EQ(window.isKeyDown(key.distinctFrom), 0);
        }
        ASSERT_TRUE(XInputDriver::xdotool(std::string("keyup ") + key.xdotoolKey));
        EXPECT_TRUE(keyReads(key.code, 0));
    }
    // The keys did not change Num Lock on their way.
    EXPECT_EQ(XInputDriver::numLockState(), GetParam() ? 1 : 0);
}

// Keypad 2 held with cursor down: both read, each under its own code.
TEST_P(KeyboardOnScreenTest, KeypadTwoAndCursorDownAreDistinctKeys) {
    ASSERT_TRUE(XInputDriver::xdotool("keydown 88"));
    EXPECT_TRUE(keyReads(80, 1));
    EXPECT_EQ(window.isKeyDown(208), 0);
    ASSERT_TRUE(XInputDriver::xdotool("keydown Down"));
    EXPECT_TRUE(keyReads(208, 1));
    EXPECT_EQ(window.isKeyDown(80), 1);
    ASSERT_TRUE(XInputDriver::xdotool("keyup 88"));
    EXPECT_TRUE(keyReads(80, 0));
    EXPECT_EQ(window.isKeyDown(208), 1);
    ASSERT_TRUE(XInputDriver::xdotool("keyup Down"));
    EXPECT_TRUE(keyReads(208, 0));
}

INSTANTIATE_TEST_SUITE_P(NumLock, KeyboardOnScreenTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("On") : std::string("Off");
                         });

// The keyboard and the controllers are read apart: a key held reads under its
// code and holds no controller button, a button held holds no key. Real X key
// events on a shown window with the focus, and a virtual controller.
class KeyboardAndControllerOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        setMessageBoxHandler(ignoreBoxes, nullptr);
        window.open("Trimarble keys and controller", 288, 416);
        window.createGLContext();
        window.show();
        if (!window.isOpen()) {
            GTEST_SKIP() << "no window: " << window.windowError();
        }
        ASSERT_TRUE(pad.ok()) << SDL_GetError();
        ASSERT_TRUE(XInputDriver::focus(window.nativeWindow(), pump));
        ASSERT_TRUE(XInputDriver::setNumLock(false, pump));
    }
    void TearDown() override { setMessageBoxHandler(nullptr, nullptr); }

    bool keyReads(int code, int state) {
        return pumpUntil([this, code, state] { return window.isKeyDown(code) == state; }, pump);
    }
    // Pumps until SDL has seen the keyboard key in this state.
    bool keyboardReads(SDL_Scancode scancode, int state) {
        return pumpUntil(
            [scancode, state] { return SDL_GetKeyboardState(nullptr)[scancode] == state; }, pump);
    }

    Window window;
    VirtualController pad;
    XInputDriver::Pump pump = [this] { window.pumpMessage(); };
};

TEST_F(KeyboardAndControllerOnScreenTest, KeysAndButtonsAreReadApart) {
    struct Case {
        const char* xdotoolKey;
        SDL_Scancode scancode;
        int button;
        ControllerButton held;
        int code;
    };
    const Case cases[] = {
        {"Left", SDL_SCANCODE_LEFT, SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerButton::DpadLeft,
         203},
        {"space", SDL_SCANCODE_SPACE, SDL_CONTROLLER_BUTTON_A, ControllerButton::A, 57},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xdotoolKey);
        ASSERT_TRUE(XInputDriver::xdotool(std::string("keydown ") + c.xdotoolKey));
        EXPECT_TRUE(keyReads(c.code, 1));
        EXPECT_EQ(window.controllerButtons(0), 0u) << "the key holds no button";
        EXPECT_EQ(window.anyInputHeld(), 1);
        ASSERT_TRUE(pad.setButton(c.button, true));
        EXPECT_TRUE(
            pumpUntil([&] { return window.controllerButtons(0) == buttonBit(c.held); }, pump));
        ASSERT_TRUE(XInputDriver::xdotool(std::string("keyup ") + c.xdotoolKey));
        ASSERT_TRUE(keyboardReads(c.scancode, 0));
        EXPECT_EQ(window.isKeyDown(c.code), 0) << "the button holds no key";
        EXPECT_EQ(window.controllerButtons(0), buttonBit(c.held));
        EXPECT_EQ(window.anyInputHeld(), 1) << "the button is still held";
        ASSERT_TRUE(pad.setButton(c.button, false));
        EXPECT_TRUE(pumpUntil([&] { return window.anyInputHeld() == 0; }, pump));
        EXPECT_EQ(window.controllerButtons(0), 0u);
    }
}
