#include <GL/gl.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <errno.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/Bindings.h"
#include "core/KeyCode.h"
#include "platform/MessageBox.h"
#include "platform/ViewFit.h"
#include "platform/Window.h"
#include "tests/support/BoxRecorder.h"
#include "tests/support/PumpUntil.h"
#include "tests/support/TempDir.h"
#include "tests/support/XInputDriver.h"

namespace {

// A window opened the way the application opens it.
class OpenWindowOnScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        window.setWindowed();
        window.open("Trimarble test", 288, 416);
        window.centreOnDesktop();
        glMade = window.createGLContext();
        window.show();
        if (!window.isOpen()) {
            GTEST_SKIP() << "no window: " << window.windowError();
        }
    }

    // Takes every pending event out of the queue without handling it.
    static void drainEvents() {
        SDL_Event event;
        SDL_PumpEvents();
        while (SDL_PollEvent(&event)) {
        }
    }

    // Pumps until no event of these types is left in the queue; other events
    // that SDL queued ahead of them go first, one per call.
    void pumpUntilTaken(Uint32 firstType, Uint32 lastType) {
        for (int i = 0;
             i < 100 && SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, firstType, lastType) > 0; ++i) {
            window.pumpMessage();
        }
    }

    static int queuedUserEvents() { return queuedEvents(SDL_USEREVENT); }

    static int queuedEvents(Uint32 type) {
        return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, type, type);
    }

    // Whether the close box's request has reached SDL's queue, behind whatever
    // came before it.
    static bool closeRequestQueued() {
        SDL_Event events[64];
        int count = SDL_PeepEvents(events, 64, SDL_PEEKEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        for (int i = 0; i < count; ++i) {
            if (events[i].window.event == SDL_WINDOWEVENT_CLOSE) {
                return true;
            }
        }
        return false;
    }

    // Waits until X has handed SDL what the test sent, taking nothing out of
    // SDL's queue: the window under test finds it all queued at once.
    static bool waitUntilQueued(const std::function<bool()>& condition) {
        return pumpUntil(condition, [] { SDL_PumpEvents(); });
    }

    XInputDriver::Pump pump() {
        return [this] { window.pumpMessage(); };
    }

    bool pointerReads(XInputDriver::Point point) {
        float x = -1.0f, y = -1.0f;
        window.getPointerPosition(&x, &y);
        return x == static_cast<float>(point.x) / 288.0f &&
               y == static_cast<float>(point.y) / 416.0f;
    }

    // Brings the pointer into the window and waits until the window has seen
    // it there, so that nothing of its entering is left in the queue. Two
    // points: wherever the pointer was, the last step is a move.
    void putPointerInside() {
        const XInputDriver::Point middle{144, 208};
        ASSERT_TRUE(XInputDriver::movePointer(window.nativeWindow(), {{140, 200}, middle}));
        ASSERT_TRUE(pumpUntil(
            [&] { return SDL_GetMouseFocus() == window.nativeWindow() && pointerReads(middle); },
            pump()));
        drainEvents();
    }

    BoxRecorder recorder;
    Window window;
    int glMade = 0;
};

void pushEvent(SDL_Event event) {
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

SDL_Event motionTo(int x, int y) {
    SDL_Event event{};
    event.type = SDL_MOUSEMOTION;
    event.motion.x = x;
    event.motion.y = y;
    return event;
}

// A path of pointer moves over a 288 x 416 window, each point away from the
// one before it, so that each makes a move of its own.
std::vector<XInputDriver::Point> pointerPath(int moves, int start) {
    std::vector<XInputDriver::Point> path;
    for (int i = start; i < start + moves; ++i) {
        path.push_back({10 + i % 260, 10 + (7 * i) % 390});
    }
    return path;
}

SDL_Event button(Uint32 type, Uint8 which) {
    SDL_Event event{};
    event.type = type;
    event.button.button = which;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// A private X server whose only screen mode has 16 bits per pixel.
class SixteenBitServer {
public:
    SixteenBitServer() {
        int fds[2];
        if (pipe(fds) != 0) {
            return;
        }
        pid = fork();
        if (pid == 0) {
            close(fds[0]);
            std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "288x416x16",
                   "-nolisten", "tcp", "-noreset", static_cast<char*>(nullptr));
            _exit(127);
        }
        close(fds[1]);
        // The server writes its display number and a newline once it is ready.
        std::string number;
        char c = 0;
        while (pid > 0) {
            ssize_t got = read(fds[0], &c, 1);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got <= 0 || c == '\n') {
                break;
            }
            number += c;
        }
        close(fds[0]);
        if (!number.empty()) {
            display = ":" + number;
        }
    }
    ~SixteenBitServer() {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
    }
    std::string display;  // empty when the server did not start

private:
    pid_t pid = -1;
};

}  // namespace

TEST_F(OpenWindowOnScreenTest, ClientAreaIsExactlyTheSizeAsked) {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window.nativeWindow(), &w, &h);
    EXPECT_EQ(w, 288);
    EXPECT_EQ(h, 416);

    // What the X server itself says about the window.
    int xWidth = 0, xHeight = 0;
    ASSERT_TRUE(XInputDriver::windowSize(window.nativeWindow(), &xWidth, &xHeight));
    EXPECT_EQ(xWidth, 288);
    EXPECT_EQ(xHeight, 416);
    EXPECT_STREQ(SDL_GetWindowTitle(window.nativeWindow()), "Trimarble test");
}

TEST_F(OpenWindowOnScreenTest, ContextIsCurrentWithTheAskedFormatAndTheClearColourReadsBack) {
    ASSERT_EQ(glMade, 1);
    EXPECT_TRUE(recorder.boxes.empty());
    ASSERT_NE(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(SDL_GL_GetCurrentWindow(), window.nativeWindow());

    GLboolean doubleBuffered = GL_FALSE;
    GLint red = 0, green = 0, blue = 0, depth = 0;
    glGetBooleanv(GL_DOUBLEBUFFER, &doubleBuffered);
    glGetIntegerv(GL_RED_BITS, &red);
    glGetIntegerv(GL_GREEN_BITS, &green);
    glGetIntegerv(GL_BLUE_BITS, &blue);
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_EQ(doubleBuffered, GL_TRUE);
    EXPECT_GE(red, 5);
    EXPECT_GE(green, 6);
    EXPECT_GE(blue, 5);
    EXPECT_GE(depth, 16);

    glClearColor(1.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(window.swapBuffers(), 1);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    // After the swap the frame is what the X server shows in the window.
    EXPECT_EQ(XInputDriver::windowPixel(window.nativeWindow(), 0, 0), 0xFF00FF);
    EXPECT_EQ(XInputDriver::windowPixel(window.nativeWindow(), 287, 415), 0xFF00FF);
}

TEST_F(OpenWindowOnScreenTest, PumpMessageTakesOneEventPerCallAndQuitEndsIt) {
    drainEvents();
    for (int i = 0; i < 3; ++i) {
        SDL_Event user{};
        user.type = SDL_USEREVENT;
        pushEvent(user);
    }
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pushEvent(quit);

    // The quit request sits behind three other events: each call takes one.
    for (int left = 2; left >= 0; --left) {
        EXPECT_EQ(window.pumpMessage(), 1);
        EXPECT_EQ(queuedUserEvents(), left);
    }
    EXPECT_EQ(window.pumpMessage(), 0);
    // The queue is empty: the call answers 1 and does not wait.
    drainEvents();
    EXPECT_EQ(window.pumpMessage(), 1);
}

// Pointer moves are no messages of their own: every move queued ahead of the
// next message is applied in the same call, in order, and the message after
// them is still taken one per call.
TEST_F(OpenWindowOnScreenTest, PointerMovesAheadOfAMessageAreAppliedInTheSameCall) {
    drainEvents();
    pushEvent(motionTo(10, 20));
    pushEvent(motionTo(30, 40));
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    pushEvent(user);
    pushEvent(motionTo(50, 60));
    pushEvent(user);
    pushEvent(motionTo(70, 80));
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    pushEvent(quit);

    EXPECT_EQ(window.pumpMessage(), 1);
    EXPECT_TRUE(pointerReads({30, 40}));
    EXPECT_EQ(queuedUserEvents(), 1);
    EXPECT_EQ(queuedEvents(SDL_MOUSEMOTION), 2);

    EXPECT_EQ(window.pumpMessage(), 1);
    EXPECT_TRUE(pointerReads({50, 60}));
    EXPECT_EQ(queuedUserEvents(), 0);
    EXPECT_EQ(queuedEvents(SDL_MOUSEMOTION), 1);

    EXPECT_EQ(window.pumpMessage(), 0);
    EXPECT_TRUE(pointerReads({70, 80}));
    EXPECT_EQ(queuedEvents(SDL_MOUSEMOTION), 0);

    // Moves with nothing behind them are all applied too.
    pushEvent(motionTo(90, 100));
    pushEvent(motionTo(110, 120));
    EXPECT_EQ(window.pumpMessage(), 1);
    EXPECT_TRUE(pointerReads({110, 120}));
}

TEST_F(OpenWindowOnScreenTest, TheCloseBoxRequestMakesPumpMessageAnswerZero) {
    drainEvents();
    ASSERT_TRUE(XInputDriver::requestClose(window.nativeWindow()));
    int answer = 1;
    EXPECT_TRUE(pumpUntil([&] { return answer == 0; }, [&] { answer = window.pumpMessage(); }));
    // The window itself stays until close.
    EXPECT_TRUE(window.isOpen());
}

// A thousand real pointer moves queued ahead of the close box's request hold
// it up for a few calls, not for one call (one frame) per move.
TEST_F(OpenWindowOnScreenTest, ACloseRequestBehindAThousandPointerMovesIsTakenWithinAFewCalls) {
    ASSERT_NO_FATAL_FAILURE(putPointerInside());
    const std::vector<XInputDriver::Point> moves = pointerPath(1000, 0);
    ASSERT_TRUE(XInputDriver::movePointer(window.nativeWindow(), moves));
    ASSERT_TRUE(XInputDriver::requestClose(window.nativeWindow()));
    ASSERT_TRUE(waitUntilQueued(closeRequestQueued)) << "the close request never reached SDL";
    // The backlog is really there.
    EXPECT_GE(queuedEvents(SDL_MOUSEMOTION), 999);

    const int fewCalls = 10;
    int calls = 0;
    int answer = 1;
    while (answer == 1 && calls < 5000) {
        answer = window.pumpMessage();
        ++calls;
    }
    EXPECT_EQ(answer, 0);
    EXPECT_LE(calls, fewCalls) << "calls to pumpMessage until the close request was taken";
    EXPECT_TRUE(pointerReads(moves.back()));
}

// The pointer position read with a button press is the one of the press, not
// the one of moves queued after it.
TEST_F(OpenWindowOnScreenTest, AButtonPressBetweenPointerMovesSeesThePositionOfTheMoveBeforeIt) {
    ASSERT_NO_FATAL_FAILURE(putPointerInside());
    auto serverButton = [](int state) {
        return pumpUntil([state] { return XInputDriver::buttonState(1) == state; }, [] {});
    };
    const std::vector<XInputDriver::Point> before = pointerPath(500, 0);
    const std::vector<XInputDriver::Point> after = pointerPath(500, 137);
    ASSERT_TRUE(XInputDriver::movePointer(window.nativeWindow(), before));
    ASSERT_TRUE(XInputDriver::xdotool("mousedown 1"));
    // The button comes up again whatever happens in between.
    EXPECT_TRUE(serverButton(1));
    EXPECT_TRUE(XInputDriver::movePointer(window.nativeWindow(), after));
    ASSERT_TRUE(XInputDriver::xdotool("mouseup 1"));
    ASSERT_TRUE(serverButton(0));
    ASSERT_TRUE(waitUntilQueued([] { return queuedEvents(SDL_MOUSEBUTTONUP) > 0; }))
        << "the button's release never reached SDL";

    EXPECT_EQ(window.pumpMessage(), 1);
    EXPECT_EQ(window.isButtonDown(1), 1);
    EXPECT_TRUE(pointerReads(before.back()));

    EXPECT_EQ(window.pumpMessage(), 1);
    EXPECT_EQ(window.isButtonDown(1), 0);
    EXPECT_TRUE(pointerReads(after.back()));
}

TEST_F(OpenWindowOnScreenTest, PointerPositionIsAFractionOfTheClientSize) {
    drainEvents();
    pushEvent(motionTo(287, 415));
    pumpUntilTaken(SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    float x = -1.0f, y = -1.0f;
    EXPECT_EQ(window.getPointerPosition(&x, &y), 1);
    EXPECT_FLOAT_EQ(x, 287.0f / 288.0f);
    EXPECT_FLOAT_EQ(y, 415.0f / 416.0f);
    EXPECT_LT(x, 1.0f);
    EXPECT_LT(y, 1.0f);

    // Left of and above the window (while captured) wraps as an unsigned word.
    pushEvent(motionTo(-3, -1));
    pumpUntilTaken(SDL_MOUSEMOTION, SDL_MOUSEMOTION);
    window.getPointerPosition(&x, &y);
    EXPECT_FLOAT_EQ(x, 65533.0f / 288.0f);
    EXPECT_FLOAT_EQ(y, 65535.0f / 416.0f);
}

TEST_F(OpenWindowOnScreenTest, ButtonsAreHeldUntilTheirOwnButtonComesUp) {
    drainEvents();
    struct Step {
        Uint32 type;
        Uint8 button;
        int any, left, right, middle;
    };
    const Step steps[] = {
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 1, 1, 0, 0},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE, 1, 1, 0, 1},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_MIDDLE, 1, 1, 0, 0},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1, 1, 0},
        {SDL_MOUSEBUTTONDOWN, SDL_BUTTON_X1, 1, 1, 1, 0},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 0, 1, 0},
        {SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 0, 0, 0, 0},
    };
    for (const Step& step : steps) {
        pushEvent(button(step.type, step.button));
        pumpUntilTaken(SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP);
        EXPECT_EQ(window.isButtonDown(0), step.any);
        EXPECT_EQ(window.isButtonDown(1), step.left);
        EXPECT_EQ(window.isButtonDown(2), step.right);
        EXPECT_EQ(window.isButtonDown(3), step.middle);
        EXPECT_EQ(window.isButtonDown(4), 0);
    }
}

// Real clicks: the mouse is captured while a button is held and set free by
// the first button that comes up, even with another still held.
TEST_F(OpenWindowOnScreenTest, ButtonCaptureEndsWithAnyButtonUp) {
    auto p = pump();
    std::string id = std::to_string(XInputDriver::windowId(window.nativeWindow()));
    ASSERT_TRUE(XInputDriver::xdotool("mousemove --window " + id + " 100 150"));
    EXPECT_TRUE(pumpUntil(
        [&] {
            return SDL_GetMouseFocus() == window.nativeWindow() && pointerReads({100, 150});
        },
        p));
    ASSERT_EQ(SDL_GetMouseFocus(), window.nativeWindow());
    float x = 0.0f, y = 0.0f;
    window.getPointerPosition(&x, &y);
    EXPECT_FLOAT_EQ(x, 100.0f / 288.0f);
    EXPECT_FLOAT_EQ(y, 150.0f / 416.0f);

    auto captured = [this] {
        return (SDL_GetWindowFlags(window.nativeWindow()) & SDL_WINDOW_MOUSE_CAPTURE) != 0;
    };
    auto buttonReads = [this](int button, int state) {
        return [this, button, state] { return window.isButtonDown(button) == state; };
    };
    ASSERT_TRUE(XInputDriver::xdotool("mousedown 1"));
    EXPECT_TRUE(pumpUntil(buttonReads(1, 1), p));
    EXPECT_TRUE(captured());
    ASSERT_TRUE(XInputDriver::xdotool("mousedown 3"));
    EXPECT_TRUE(pumpUntil(buttonReads(2, 1), p));
    ASSERT_TRUE(XInputDriver::xdotool("mouseup 3"));
    EXPECT_TRUE(pumpUntil(buttonReads(2, 0), p));
    EXPECT_EQ(window.isButtonDown(1), 1);
    EXPECT_FALSE(captured());
    ASSERT_TRUE(XInputDriver::xdotool("mouseup 1"));
    EXPECT_TRUE(pumpUntil(buttonReads(0, 0), p));
}

// The keys let go whatever a test's checks say, so that no key stays held
// for the tests after it.
struct HeldKeys {
    ~HeldKeys() {
        for (const char* key : {"Return", "KP_Enter", "Alt_L", "Alt_R", "F11", "F10"}) {
            XInputDriver::xdotool(std::string("keyup ") + key);
        }
    }
};

// F11 and Alt+Enter (either Alt, either Enter) take the window to full screen
// at the screen's size and back to the size it had; the Enter of the chord
// never shows in the snapshot, even while still held, and the next Enter
// pressed alone does. Sizes are what the X server says, not what SDL believes.
TEST_F(OpenWindowOnScreenTest, F11AndAltEnterToggleFullScreenAndTheChordsEnterNeverShows) {
    HeldKeys letGo;
    auto p = pump();
    ASSERT_TRUE(XInputDriver::focus(window.nativeWindow(), p));
    int screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(XInputDriver::screenSize(&screenWidth, &screenHeight));
    auto serverSizeIs = [this](int wantedWidth, int wantedHeight) {
        int w = 0, h = 0;
        return XInputDriver::windowSize(window.nativeWindow(), &w, &h) && w == wantedWidth &&
               h == wantedHeight;
    };
    struct Chord {
        const char* first;   // held first, or null
        const char* second;  // the key that toggles
        int enterCode;       // the Enter of the chord, 0 for none
    } chords[] = {
        {nullptr, "F11", 0},
        {nullptr, "F11", 0},
        {"Alt_L", "Return", KeyEnter},
        {"Alt_R", "Return", KeyEnter},
        {"Alt_L", "KP_Enter", KeyPadEnter},
        {"Alt_R", "KP_Enter", KeyPadEnter},
    };
    bool full = false;
    for (const Chord& chord : chords) {
        SCOPED_TRACE(std::string(chord.first ? chord.first : "") + "+" + chord.second);
        full = !full;
        if (chord.first) {
            ASSERT_TRUE(XInputDriver::xdotool(std::string("keydown ") + chord.first));
        }
        ASSERT_TRUE(XInputDriver::xdotool(std::string("keydown ") + chord.second));
        bool enterShown = false;
        auto pumpWatchingEnter = [&] {
            window.pumpMessage();
            if (chord.enterCode && window.isKeyDown(chord.enterCode)) {
                enterShown = true;
            }
        };
        EXPECT_TRUE(
            pumpUntil([&] { return window.isDesktopFullscreen() == full; }, pumpWatchingEnter));
        if (full) {
            EXPECT_TRUE(pumpUntil([&] { return serverSizeIs(screenWidth, screenHeight); },
                                  pumpWatchingEnter));
        } else {
            EXPECT_TRUE(pumpUntil([&] { return serverSizeIs(288, 416); }, pumpWatchingEnter));
        }
        // Still held: the snapshot has the Alt but not the Enter.
        if (chord.first) {
            EXPECT_TRUE(pumpUntil(
                [&] { return window.isKeyDown(KeyLeftAlt) || window.isKeyDown(KeyRightAlt); },
                pumpWatchingEnter));
            ASSERT_TRUE(XInputDriver::xdotool(std::string("keyup ") + chord.first));
            EXPECT_TRUE(pumpUntil(
                [&] { return !window.isKeyDown(KeyLeftAlt) && !window.isKeyDown(KeyRightAlt); },
                pumpWatchingEnter));
        }
        ASSERT_TRUE(XInputDriver::xdotool(std::string("keyup ") + chord.second));
        if (chord.enterCode) {
            // The snapshot hides this Enter either way; SDL's own state shows
            // when the window has seen it let go.
            SDL_Scancode scancode =
                chord.enterCode == KeyEnter ? SDL_SCANCODE_RETURN : SDL_SCANCODE_KP_ENTER;
            EXPECT_TRUE(pumpUntil([&] { return SDL_GetKeyboardState(nullptr)[scancode] == 0; },
                                  pumpWatchingEnter));
            // Alone, the same Enter shows again as soon as it is pressed.
            ASSERT_TRUE(XInputDriver::xdotool(std::string("keydown ") + chord.second));
            EXPECT_TRUE(pumpUntil([&] { return window.isKeyDown(chord.enterCode) == 1; }, p));
            ASSERT_TRUE(XInputDriver::xdotool(std::string("keyup ") + chord.second));
            EXPECT_TRUE(pumpUntil([&] { return window.isKeyDown(chord.enterCode) == 0; }, p));
            EXPECT_EQ(window.isDesktopFullscreen(), full) << "Enter alone toggles nothing";
            EXPECT_FALSE(enterShown) << "the chord's Enter reached the snapshot";
        }
    }
    EXPECT_FALSE(window.isDesktopFullscreen());
}

// The key that toggles is the one the bindings name: with F10 bound to
// FullScreen in place of F11, F10 toggles and F11 is a key like any other.
// Alt+Enter is the window's own and stays.
TEST_F(OpenWindowOnScreenTest, TheFullScreenKeyIsTheOneTheBindingsName) {
    HeldKeys letGo;
    auto p = pump();
    ASSERT_TRUE(XInputDriver::focus(window.nativeWindow(), p));
    constexpr int KeyF10 = 68;  // set-1 make code
    Bindings table;
    table.keyRows = {{KeyF10, 0, Action::FullScreen}};
    window.setBindings(table);

    // Pressed and let go, as SDL's keyboard state shows, and every event of
    // the press taken by the window.
    auto tap = [&](const char* key, SDL_Scancode scancode) {
        if (!XInputDriver::xdotool(std::string("keydown ") + key)) {
            return false;
        }
        bool down = pumpUntil([&] { return SDL_GetKeyboardState(nullptr)[scancode] == 1; }, p);
        if (!XInputDriver::xdotool(std::string("keyup ") + key)) {
            return false;
        }
        bool up = pumpUntil([&] { return SDL_GetKeyboardState(nullptr)[scancode] == 0; }, p);
        pumpUntilTaken(SDL_KEYDOWN, SDL_KEYUP);
        return down && up;
    };
    ASSERT_TRUE(tap("F10", SDL_SCANCODE_F10));
    EXPECT_TRUE(window.isDesktopFullscreen()) << "F10 is bound";
    ASSERT_TRUE(tap("F11", SDL_SCANCODE_F11));
    EXPECT_TRUE(window.isDesktopFullscreen()) << "F11 is not bound any more";
    ASSERT_TRUE(tap("F10", SDL_SCANCODE_F10));
    EXPECT_FALSE(window.isDesktopFullscreen());
    ASSERT_TRUE(tap("F11", SDL_SCANCODE_F11));
    EXPECT_FALSE(window.isDesktopFullscreen());
}

// Full screen draws into the whole screen: the drawable and the letterboxed
// view follow the window, and leaving gives the old view back.
TEST_F(OpenWindowOnScreenTest, TheViewportFollowsTheWindowIntoFullScreenAndBack) {
    int screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(XInputDriver::screenSize(&screenWidth, &screenHeight));
    auto p = pump();
    ViewRect view;
    ASSERT_EQ(window.getViewport(&view), 1);
    EXPECT_EQ(view.width, 288);
    EXPECT_EQ(view.height, 416);

    ASSERT_EQ(window.setDesktopFullscreen(true), 1);
    ViewRect expected = letterbox(screenWidth, screenHeight, 288, 416);
    EXPECT_TRUE(pumpUntil(
        [&] {
            int w = 0, h = 0;
            return window.getDrawableSize(&w, &h) && w == screenWidth && h == screenHeight;
        },
        p));
    ASSERT_EQ(window.getViewport(&view), 1);
    EXPECT_EQ(view.x, expected.x);
    EXPECT_EQ(view.y, expected.y);
    EXPECT_EQ(view.width, expected.width);
    EXPECT_EQ(view.height, expected.height);

    ASSERT_EQ(window.setDesktopFullscreen(false), 1);
    EXPECT_TRUE(pumpUntil(
        [&] {
            int w = 0, h = 0;
            return window.getDrawableSize(&w, &h) && w == 288 && h == 416;
        },
        p));
    ASSERT_EQ(window.getViewport(&view), 1);
    EXPECT_EQ(view.x, 0);
    EXPECT_EQ(view.width, 288);
}

TEST_F(OpenWindowOnScreenTest, CloseRunsOnceAndTheWindowGoes) {
    EXPECT_EQ(window.close(), 1);
    EXPECT_FALSE(window.isOpen());
    EXPECT_EQ(SDL_GL_GetCurrentContext(), nullptr);
    EXPECT_EQ(window.close(), 1);
}

// Xvfb will not wait for a display refresh; the swap then spaces the frames
// itself, one refresh period apart. The clock starts before the first of six
// swaps: the spacing counts from the start of a swap, so a clock started after
// the first swap returned would lose the time that swap took on a busy machine.
TEST_F(OpenWindowOnScreenTest, SwapsAreSpacedByARefreshPeriodWhenTheDriverWillNotWait) {
    if (window.hasVerticalSync()) {
        GTEST_SKIP() << "the driver waits for the display itself";
    }
    double period = window.swapPeriodSeconds();
    ASSERT_GT(period, 0.0);
    ASSERT_LE(period, 1.0 / 23.0);
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 6; ++i) {
        window.swapBuffers();
    }
    double elapsed =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    EXPECT_GE(elapsed, 4.5 * period);
}

namespace {

// Waits until a wait of the window's runs out with nothing queued: what
// showing the window made the window system send has been taken.
bool settled(Window& window) {
    for (int i = 0; i < 50; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        if (window.waitForMessage(0.02) == 0) {
            return true;
        }
    }
    return false;
}

SDL_Event eventOfType(Uint32 type) {
    SDL_Event event{};
    event.type = type;
    return event;
}

}  // namespace

// A wait ends for whatever the game must see, and leaves it queued for the
// pump; what changes nothing the game shows is taken on the way (a pointer
// move still reaches the pointer record), and the wait then runs its time.
TEST_F(OpenWindowOnScreenTest, AWaitEndsForAMessageButNotForWhatChangesNothing) {
    const Uint32 id = SDL_GetWindowID(window.nativeWindow());
    SDL_Event repeat = eventOfType(SDL_KEYDOWN);
    repeat.key.windowID = id;
    repeat.key.repeat = 1;
    repeat.key.keysym.scancode = SDL_SCANCODE_LEFT;
    SDL_Event down = repeat;
    down.key.repeat = 0;
    SDL_Event up = down;
    up.type = SDL_KEYUP;
    SDL_Event exposed = eventOfType(SDL_WINDOWEVENT);
    exposed.window.windowID = id;
    exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
    struct Case {
        const char* what;
        std::vector<SDL_Event> queued;
        int ends;
    };
    const Case cases[] = {
        {"nothing", {}, 0},
        {"pointer moves", {motionTo(40, 50), motionTo(41, 52)}, 0},
        {"a held key's repeats", {repeat, repeat}, 0},
        {"typed text", {eventOfType(SDL_TEXTINPUT)}, 0},
        {"a key going down behind a pointer move", {motionTo(60, 70), down}, 1},
        {"a key coming up", {up}, 1},
        {"the window exposed", {exposed}, 1},
        {"an event of the program's own", {eventOfType(SDL_USEREVENT)}, 1},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(settled(window)) << c.what << ": the window system kept sending events";
        for (const SDL_Event& event : c.queued) {
            pushEvent(event);
        }
        const double wait = 0.05;
        const auto start = std::chrono::steady_clock::now();
        EXPECT_EQ(window.waitForMessage(wait), c.ends) << c.what;
        const double waited =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int left = SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT);
        if (c.ends) {
            EXPECT_EQ(left, 1) << c.what << ": the message waits for the pump";
        } else {
            EXPECT_EQ(left, 0) << c.what << ": set aside";
            EXPECT_GE(waited, wait) << c.what << ": the wait ran its time";
        }
    }
    EXPECT_TRUE(pointerReads({60, 70})) << "the moves ahead of the key reached the pointer record";
}

// Hidden or minimised, what is drawn cannot be seen; shown or restored, it
// can. The window system's own events say so, as the pump takes them.
TEST_F(OpenWindowOnScreenTest, AHiddenOrMinimisedWindowIsNotShown) {
    SDL_Window* native = window.nativeWindow();
    EXPECT_EQ(window.isShown(), 1);
    SDL_HideWindow(native);
    EXPECT_TRUE(pumpUntil([&] { return window.isShown() == 0; }, pump())) << "hidden";
    SDL_ShowWindow(native);
    EXPECT_TRUE(pumpUntil([&] { return window.isShown() == 1; }, pump())) << "shown";
    const Uint32 id = SDL_GetWindowID(native);
    for (Uint8 what : {SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED}) {
        SDL_Event event = eventOfType(SDL_WINDOWEVENT);
        event.window.windowID = id;
        event.window.event = what;
        pushEvent(event);
        pumpUntilTaken(SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        EXPECT_EQ(window.isShown(), what == SDL_WINDOWEVENT_RESTORED ? 1 : 0) << int(what);
    }
}

// Wholly under another window, what the game draws cannot be seen, and the
// game is to pause as for a lost focus; half under one, it is still seen.
// The X server says so itself (without a compositing manager, which keeps
// every window drawn).
TEST_F(OpenWindowOnScreenTest, AWindowWhollyUnderAnotherIsNotShown) {
    if (XInputDriver::compositing() != 0) {
        GTEST_SKIP() << "a compositing manager keeps every window drawn";
    }
    SDL_Window* native = window.nativeWindow();
    ASSERT_TRUE(XInputDriver::focus(native, pump()));
    int x = 0, y = 0;
    SDL_GetWindowPosition(native, &x, &y);
    struct Case {
        const char* what;
        int left, top, width, height;
        int shown;
    };
    const Case cases[] = {
        {"wholly covered", x - 8, y - 8, 288 + 16, 416 + 16, 0},
        {"half covered", x, y, 288, 208, 1},
    };
    for (const Case& c : cases) {
        SDL_Window* cover = SDL_CreateWindow("Trimarble cover", c.left, c.top, c.width, c.height,
                                             SDL_WINDOW_BORDERLESS | SDL_WINDOW_HIDDEN);
        ASSERT_NE(cover, nullptr) << SDL_GetError();
        SDL_ShowWindow(cover);
        SDL_RaiseWindow(cover);
        // The cover's own Expose comes after the server has told what it hides.
        ASSERT_TRUE(pumpUntil(
            [&] {
                return (SDL_GetWindowFlags(cover) & SDL_WINDOW_SHOWN) &&
                       window.isShown() == c.shown;
            },
            pump()))
            << c.what;
        // Showing the cover took the keyboard focus; with it back, only the
        // cover keeps the game from having it.
        ASSERT_TRUE(XInputDriver::focus(native, pump())) << c.what;
        EXPECT_EQ(window.isShown(), c.shown) << c.what;
        EXPECT_EQ(window.hasFocus(), c.shown) << c.what;
        SDL_DestroyWindow(cover);
        EXPECT_TRUE(pumpUntil([&] { return window.isShown() == 1; }, pump()))
            << c.what << ": uncovered";
    }
}

// The testing aid: TRIMARBLE_FRAME_COUNTS names a file that holds the frames
// presented and the waits that ran out with no message, always up to date.
TEST(WindowOnScreenTest, TheFrameCountsFileHoldsFramesPresentedAndWaitsRunOut) {
    TempDir dir;
    const std::string path = dir.file("counts");
    ASSERT_EQ(setenv("TRIMARBLE_FRAME_COUNTS", path.c_str(), 1), 0);
    Window window;
    unsetenv("TRIMARBLE_FRAME_COUNTS");
    window.open("Trimarble test", 64, 64);
    if (!window.isOpen()) {
        GTEST_SKIP() << "no window: " << window.windowError();
    }
    ASSERT_EQ(window.createGLContext(), 1);
    window.stopPacing();
    auto counts = [&path] {
        std::ifstream file(path);
        unsigned long long frames = 0, waits = 0;
        file >> frames >> waits;
        return std::to_string(frames) + " " + std::to_string(waits);
    };
    EXPECT_EQ(counts(), "0 0");
    for (int i = 0; i < 3; ++i) {
        window.swapBuffers();
    }
    EXPECT_EQ(counts(), "3 0");
    int ranOut = 0;
    for (int i = 0; i < 50 && ranOut < 2; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {
        }
        ranOut += window.waitForMessage(0.01) == 0 ? 1 : 0;
    }
    EXPECT_EQ(ranOut, 2);
    EXPECT_EQ(counts(), "3 2");
    Window uncounted;
    EXPECT_EQ(counts(), "3 2") << "a window made without the variable keeps no counts";
}

TEST(WindowOnScreenTest, TrimarbleUnpacedTurnsThePacingOff) {
    ASSERT_EQ(setenv("TRIMARBLE_UNPACED", "1", 1), 0);
    Window window;
    window.open("Trimarble test", 64, 64);
    if (!window.isOpen()) {
        GTEST_SKIP() << "no window: " << window.windowError();
    }
    ASSERT_EQ(window.createGLContext(), 1);
    EXPECT_EQ(window.swapPeriodSeconds(), 0.0);
    unsetenv("TRIMARBLE_UNPACED");
}

TEST(WindowTest, BeforeOpenThePointerIsInPlainPixelsAndNoKeyIsHeld) {
    Window window;
    float x = -1.0f, y = -1.0f;
    EXPECT_EQ(window.getPointerPosition(&x, &y), 1);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(window.isKeyDown(1), 0);
    int jx = 7, jy = 7;
    EXPECT_EQ(window.getJoystickAxes(&jx, &jy), 0);
    EXPECT_EQ(jx, 0);
    EXPECT_EQ(jy, 0);
    EXPECT_EQ(window.idle(), 1);
}

// Xvfb's screen has no 16-bit mode: the request is told in a box and the
// window still opens, borderless at the asked size.
TEST(WindowTest, FullscreenWithoutASixteenBitModeShowsOneErrorBox) {
    BoxRecorder recorder;
    Window window;
    int desktopWidth = 0, desktopHeight = 0;
    if (!window.getDesktopSize(&desktopWidth, &desktopHeight)) {
        GTEST_SKIP() << "no display";
    }
    EXPECT_EQ(window.setFullscreen(288, 416), 1);
    EXPECT_EQ(window.setFullscreen(288, 416), 1);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].caption, "Error");
    EXPECT_EQ(recorder.boxes[0].text, "Didn't find good fullscreen mode");
    EXPECT_TRUE(window.isFullscreen());

    window.open("Trimarble test", 288, 416);
    ASSERT_TRUE(window.isOpen());
    EXPECT_NE(SDL_GetWindowFlags(window.nativeWindow()) & SDL_WINDOW_BORDERLESS, 0u);
    int w = 0, h = 0;
    SDL_GetWindowSize(window.nativeWindow(), &w, &h);
    EXPECT_EQ(w, 288);
    EXPECT_EQ(h, 416);

    EXPECT_EQ(window.setWindowed(), 1);
    EXPECT_FALSE(window.isFullscreen());
    EXPECT_EQ(recorder.boxes.size(), 1u);
}

TEST(WindowTest, DesktopSizeIsTheScreens) {
    Window window;
    int w = 0, h = 0;
    if (!window.getDesktopSize(&w, &h)) {
        GTEST_SKIP() << "no display";
    }
    int screenWidth = 0, screenHeight = 0;
    ASSERT_TRUE(XInputDriver::screenSize(&screenWidth, &screenHeight));
    EXPECT_EQ(w, screenWidth);
    EXPECT_EQ(h, screenHeight);
}

// Without any display SDL would quietly pick its invisible offscreen driver;
// the window must fail instead and say why. Needs a process of its own, as
// CTest gives every test.
TEST(WindowTest, WithoutADisplayTheWindowDoesNotOpenAndSaysWhy) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        GTEST_SKIP() << "video was started by an earlier test of this process";
    }
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    unsetenv("SDL_VIDEODRIVER");
    BoxRecorder recorder;
    {
        Window window;
        EXPECT_EQ(window.open("Trimarble test", 288, 416), 1);
        EXPECT_FALSE(window.isOpen());
        EXPECT_STRNE(window.windowError(), "");
        EXPECT_EQ(window.createGLContext(), 0);
        EXPECT_EQ(window.swapBuffers(), 1);
        EXPECT_EQ(window.pumpMessage(), 1);
    }
    EXPECT_TRUE(recorder.boxes.empty());
}

TEST(WindowTest, SdlVideoDriverStillChoosesAnyDriver) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        GTEST_SKIP() << "video was started by an earlier test of this process";
    }
    unsetenv("DISPLAY");
    ASSERT_EQ(setenv("SDL_VIDEODRIVER", "offscreen", 1), 0);
    Window window;
    EXPECT_STREQ(SDL_GetCurrentVideoDriver(), "offscreen");
    unsetenv("SDL_VIDEODRIVER");
}

// On a display with a 16-bit mode of the asked size the window takes it, with
// no box; a size the display does not have is refused with the box.
TEST(WindowFullscreenTest, ASixteenBitModeOfTheAskedSizeIsTaken) {
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        GTEST_SKIP() << "video was started by an earlier test of this process";
    }
    SixteenBitServer server;
    if (server.display.empty()) {
        GTEST_SKIP() << "no private X server";
    }
    ASSERT_EQ(setenv("DISPLAY", server.display.c_str(), 1), 0);
    BoxRecorder recorder;
    {
        Window window;
        EXPECT_EQ(window.setFullscreen(288, 416), 1);
        EXPECT_TRUE(recorder.boxes.empty());
        window.open("Trimarble test", 288, 416);
        ASSERT_TRUE(window.isOpen()) << window.windowError();
        EXPECT_EQ(window.createGLContext(), 1);
        window.show();
        SDL_DisplayMode mode;
        ASSERT_EQ(SDL_GetWindowDisplayMode(window.nativeWindow(), &mode), 0);
        EXPECT_EQ(SDL_BYTESPERPIXEL(mode.format), 2);
        EXPECT_EQ(mode.w, 288);
        EXPECT_EQ(mode.h, 416);
        EXPECT_NE(SDL_GetWindowFlags(window.nativeWindow()) & SDL_WINDOW_FULLSCREEN, 0u);
        EXPECT_TRUE(recorder.boxes.empty());
        window.close();
    }
    Window other;
    other.setFullscreen(320, 240);
    ASSERT_EQ(recorder.boxes.size(), 1u);
    EXPECT_EQ(recorder.boxes[0].caption, "Error");
    EXPECT_EQ(recorder.boxes[0].text, "Didn't find good fullscreen mode");
}
