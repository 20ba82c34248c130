#pragma once

#include <functional>
#include <string>
#include <vector>

struct SDL_Window;

// Drives the X server the tests run under as a user would: key presses and
// mouse buttons through xdotool, pointer moves, focus, the Num Lock indicator,
// and the close box's request. Tests using it hold the CTest resource lock x11_input.
class XInputDriver {
public:
    // Called while waiting, so that the window under test sees the X events.
    using Pump = std::function<void()>;
    // A point of a window's client area, from its top-left corner.
    struct Point {
        int x;
        int y;
    };

    // The X window of an SDL window; 0 when it is not on X11.
    static unsigned long windowId(SDL_Window* window);
    // Runs xdotool with these arguments (never longer than 5 s); true on success.
    static bool xdotool(const std::string& arguments);
    // Gives the window the keyboard focus and pumps until SDL reports it.
    static bool focus(SDL_Window* window, const Pump& pump);
    // The Num Lock indicator: 1 on, 0 off, -1 unknown.
    static int numLockState();
    // Switches Num Lock to the wanted state; true when the indicator agrees.
    static bool setNumLock(bool on, const Pump& pump);
    // The window's size as the X server has it; false when unknown.
    static bool windowSize(SDL_Window* window, int* width, int* height);
    // The size of the X screen; false when unknown.
    static bool screenSize(int* width, int* height);
    // Whether a compositing manager runs on the screen: it keeps every window
    // drawn, so none is ever covered. 1 yes, 0 no, -1 unknown.
    static int compositing();
    // The colour shown at (x, y) of the window, from the top-left, as 0xRRGGBB;
    // -1 when it cannot be read.
    static long windowPixel(SDL_Window* window, int x, int y);
    // Sends the window manager's close request, as the title bar's close box does.
    static bool requestClose(SDL_Window* window);
    // Moves the pointer through these points of the window, one real pointer
    // move each (as xdotool's mousemove makes them), and returns once the X
    // server has made them all; true on success.
    static bool movePointer(SDL_Window* window, const std::vector<Point>& points);
    // Whether the X server has this pointer button (1 left, 2 middle, 3
    // right) held: 1 held, 0 not, -1 unknown.
    static int buttonState(int button);
};
