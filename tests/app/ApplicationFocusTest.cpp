#include <SDL.h>
#include <gtest/gtest.h>

#include "app/Application.h"
#include "platform/Window.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/XInputDriver.h"

namespace {

// The game's window on the test display, pumped the way the frame loop pumps
// it, and a second window that can take the focus away from it.
class ApplicationFocusOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!app.hasOpenWindow()) {
            GTEST_SKIP() << "no window: " << app.windowError();
        }
        window = app.getWindow();
        pump = [this] { window->pumpMessage(); };
        ASSERT_TRUE(XInputDriver::focus(window->nativeWindow(), pump));
    }
    void TearDown() override {
        if (other) {
            SDL_DestroyWindow(other);
        }
    }

    bool focusBecomes(int wanted) {
        return pumpUntil([this, wanted] { return app.hasFocus() == wanted; }, pump);
    }

    BoxRecorder recorder;
    Application app{Application::Windowed, "Trimarble test", 288, 416};
    Window* window = nullptr;
    SDL_Window* other = nullptr;
    XInputDriver::Pump pump;
};

}  // namespace

TEST_F(ApplicationFocusOnScreenTest, AnotherWindowTakingTheKeyboardTakesTheFocusUntilItComesBack) {
    EXPECT_TRUE(focusBecomes(1));
    other = SDL_CreateWindow("other", 0, 0, 64, 64, SDL_WINDOW_SHOWN);
    ASSERT_NE(other, nullptr) << SDL_GetError();
    ASSERT_TRUE(XInputDriver::focus(other, pump));
    EXPECT_TRUE(focusBecomes(0));
    ASSERT_TRUE(XInputDriver::focus(window->nativeWindow(), pump));
    EXPECT_TRUE(focusBecomes(1));
}

TEST_F(ApplicationFocusOnScreenTest, AHiddenWindowHasNoFocusUntilShownAndFocusedAgain) {
    EXPECT_TRUE(focusBecomes(1));
    SDL_HideWindow(window->nativeWindow());
    EXPECT_TRUE(focusBecomes(0));
    SDL_ShowWindow(window->nativeWindow());
    ASSERT_TRUE(XInputDriver::focus(window->nativeWindow(), pump));
    EXPECT_TRUE(focusBecomes(1));
}

// Without a window manager nothing minimises a window on the test display, so
// the window system's report is queued as SDL queues it; the keyboard focus
// itself stays where it was all along.
TEST_F(ApplicationFocusOnScreenTest, AMinimisedWindowHasNoFocusUntilRestored) {
    EXPECT_TRUE(focusBecomes(1));
    auto report = [this](Uint8 what) {
        SDL_Event event = {};
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = SDL_GetWindowID(window->nativeWindow());
        event.window.event = what;
        return SDL_PushEvent(&event) == 1;
    };
    ASSERT_TRUE(report(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_TRUE(focusBecomes(0));
    EXPECT_EQ(SDL_GetKeyboardFocus(), window->nativeWindow());
    ASSERT_TRUE(report(SDL_WINDOWEVENT_RESTORED));
    EXPECT_TRUE(focusBecomes(1));
}
