#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/KeyboardQuery.h"
#include "core/PointerQuery.h"
#include "core/RefCounted.h"
#include "platform/GLContext.h"
#include "platform/JoystickQuery.h"
#include "platform/ViewFit.h"
#include "platform/WindowControl.h"

struct SDL_Window;
class Bindings;
class FrameCounts;
class InputState;

// The game's single top-level window with its OpenGL context, on SDL2.
// Opening it creates the InputState that answers the keyboard and joystick
// queries; mouse motion and buttons land in a program-wide pointer record that
// pumpMessage fills: each call applies every pointer move queued ahead of the
// message it takes, so the record is as current as that message.
//
// Without a display the window does not open (isOpen() false) and
// windowError() says why; SDL is kept from silently using an invisible
// driver. Setting SDL_VIDEODRIVER still chooses any driver explicitly.
class Window : public RefCounted,
               public WindowControl,
               public GLContext,
               public JoystickQuery,
               public KeyboardQuery,
               public PointerQuery {
public:
    Window();
    // Closes the window if that has not happened yet.
    ~Window() override;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    int open(const char* caption, int width, int height) override;
    int setFullscreen(int width, int height) override;
    int setWindowed() override;
    int centreOnDesktop() override;
    int show() override;
    int idle() override { return 1; }
    int pumpMessage() override;
    int waitForMessage(double seconds) override;
    int isShown() const override { return minimised || covered ? 0 : 1; }
    int close() override;
    int getDesktopSize(int* width, int* height) override;
    // The primary display's area left to windows by the desktop's panels, in
    // pixels; 1 and both written, 0 when unknown.
    int getUsableDesktopSize(int* width, int* height);

    int createGLContext() override;
    int swapBuffers() override;
    // 1 when the drawable's size is not the one of the last frame presented.
    // A software renderer takes a new size only as it presents, so a frame
    // drawn before then is drawn at the old one.
    int resizedSincePresent() const;
    int destroyGLContext() override;
    // Lets frames go as fast as the machine draws them: no waiting for the
    // display in the swap and no pacing of its own. Needs the context.
    void stopPacing();

    // Forwarded to the InputState; without one the axes are 0 and the answer 0.
    int getJoystickAxes(int* x, int* y) override;
    // Forwarded to the InputState; 0 without one.
    int isKeyDown(int scanCode) override;
    // The buttons held by the controllers that play for player, and whether
    // any key or controller button at all is held: forwarded to the
    // InputState; 0 without one.
    uint32_t controllerButtons(int player) const;
    int anyInputHeld() const;
    // The last mouse position as fractions of the view's width and height
    // from its top-left corner, wherever the view is drawn in the window (see
    // pointerInView: below 0 or above 1 outside the view); 1. Before the
    // window opens, plain window pixels.
    int getPointerPosition(float* x, float* y) override;
    // 0 any of the three, 1 left, 2 right, 3 middle; other buttons 0.
    int isButtonDown(int button) override;

    // 1 while the window has the keyboard focus and is neither minimised,
    // hidden nor covered by other windows, as the window events pumped so far
    // tell; 1 until one says otherwise.
    int hasFocus() const { return keyboardFocus && !minimised && !covered; }
    // --- the view in the window ---

    // The size in view units of what the game draws, whose shape the
    // letterbox keeps; until set, the size the window was opened at. 1, or 0
    // and nothing changed for a size that is not positive.
    int setViewSize(int width, int height);
    void getViewSize(int* width, int* height) const;
    // The drawable's size in pixels (more than the window's size in window
    // units on a high-density display); 0 (outputs untouched) when not open.
    int getDrawableSize(int* width, int* height) const;
    // The letterboxed rectangle of the drawable the view is drawn into, as
    // glViewport takes it; 0 (output untouched) when not open.
    int getViewport(ViewRect* viewport) const;

    // Full screen at the desktop's resolution, the window kept as it is: on,
    // the window covers the whole display without a border; off, it goes back
    // to the size and place it had. F11 and Alt+Enter toggle it while
    // messages are pumped (F11: whatever keys the bindings give FullScreen,
    // see setBindings). Nothing happens while a full-screen mode of
    // setFullscreen is in force or the window is not open. 1 when the window
    // is now in the asked state, 0 otherwise.
    int setDesktopFullscreen(bool on);
    int toggleDesktopFullscreen() { return setDesktopFullscreen(!desktopFullscreen); }
    bool isDesktopFullscreen() const { return desktopFullscreen; }
    // Takes the keys that toggle full screen from table: those bound to
    // FullScreen for any player; Bindings::defaults()' F11 until set. The
    // toggle follows the key's press as the window takes it, so a tap
    // shorter than a frame still counts. Alt+Enter always toggles.
    void setBindings(const Bindings& table);

    // Whether the native window exists (between a successful open and close).
    bool isOpen() const { return window != nullptr; }
    // Why the window could not be opened; empty when nothing failed.
    const char* windowError() const { return failure.c_str(); }
    // Whether a full-screen mode has been asked for.
    bool isFullscreen() const { return fullscreen != 0; }
    // Whether the driver accepted waiting for the display in the buffer swap.
    bool hasVerticalSync() const { return verticalSync; }
    // The time swapBuffers spaces frames by itself when the driver does not
    // wait for the display; 0 when it does or TRIMARBLE_UNPACED=1 is set.
    double swapPeriodSeconds() const;
    // The SDL window, for tests and diagnostics; null when not open.
    SDL_Window* nativeWindow() const { return window; }

private:
    bool startVideo();
    int findFullscreenMode(int width, int height);
    void applyFullscreenMode();
    void restoreDisplayMode();
    void handleEvent(const void* event, int* result);
    // Follows minimising, restoring, hiding and showing (SDL_WINDOWEVENT_* codes).
    void trackShown(int what);
    void handleKeyDown(const void* event);
    // Takes from the front of the queue what waitForMessage does not wait
    // for; 1 when a message is left at the front or the controllers changed.
    int setAsideQuietEvents();
    void waitForRefresh();

    int width = 1;
    int height = 1;
    int viewWidth = 0;  // 0 until set: the open size stands in
    int viewHeight = 0;
    bool desktopFullscreen = false;
    // Where the window was and how big, to go back to from desktop full screen.
    int windowedX = 0;
    int windowedY = 0;
    int windowedWidth = 0;
    int windowedHeight = 0;
    int closed = 0;
    int fullscreen = 0;
    int keyboardFocus = 1;
    int minimised = 0;  // minimised or hidden
    int covered = 0;    // wholly under other windows (X11 without a compositor)
    SDL_Window* window = nullptr;
    void* context = nullptr;  // SDL_GLContext
    Ref<InputState> input;
    std::vector<int> fullScreenKeys;  // key codes

    // The 16-bit mode found by setFullscreen, applied when the window exists.
    bool haveFullscreenMode = false;
    int modeWidth = 0;
    int modeHeight = 0;
    int modeFormat = 0;
    int modeRefreshRate = 0;

    bool verticalSync = false;
    bool paced = false;
    int presentedWidth = 0;  // the drawable's size at the last swap
    int presentedHeight = 0;
    std::chrono::steady_clock::duration refreshPeriod{};
    std::chrono::steady_clock::time_point lastSwap{};
    std::string failure;
    std::unique_ptr<FrameCounts> counts;
};
