/*
 * Drives an SDL window from outside, as another X client would, through the xdotool program and
 * direct Xlib calls. Sizes, colours, buttons and the Num Lock light are read back from the X
 * server. Calls that take a window first turn it into its X id, where 0 means there is none and
 * the call fails. Xlib work runs on short-lived connections separate from SDL's, while focus and
 * Num Lock changes also run the caller's pump until they show.
 */
#include "tests/support/XInputDriver.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdlib>
#include <string>

#include "tests/support/PumpUntil.h"

namespace {

// A connection of the test's own to the X server, closed when it goes.
struct XConnection {
    Display* display = XOpenDisplay(nullptr);
    XConnection() = default;
    XConnection(const XConnection&) = delete;
    XConnection& operator=(const XConnection&) = delete;
    ~XConnection() {
        if (display) {
            XCloseDisplay(display);
        }
    }
};

}  // namespace

unsigned long XInputDriver::windowId(SDL_Window* window) {
    SDL_SysWMinfo info;
    // SDL reads this version to know the layout of the struct, so it must be filled in before the
    // query.
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    return static_cast<unsigned long>(info.info.x11.window);
}

bool XInputDriver::xdotool(const std::string& arguments) {
    // The time limit keeps a stuck xdotool from hanging the test; running out gives a nonzero exit
    // status, which counts as failure.
    std::string command = "timeout 5 xdotool " + arguments + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0;
}

bool XInputDriver::focus(SDL_Window* window, const Pump& pump) {
    unsigned long id = windowId(window);
    if (id == 0 || !xdotool("windowfocus --sync " + std::to_string(id))) {
        return false;
    }
    // The server has moved the focus by now, but SDL learns of it only from events, so they are
    // pumped until it agrees.
    return pumpUntil([window] { return SDL_GetKeyboardFocus() == window; }, pump);
}

int XInputDriver::numLockState() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return -1;
    }
    Atom numLock = XInternAtom(display, "Num Lock", False);
    Bool on = False;
    // The indicator is looked up by name, and a keyboard without one gives -1, apart from off (0)
    // and on (1).
    int found = XkbGetNamedIndicator(display, numLock, nullptr, &on, nullptr, nullptr);
    XCloseDisplay(display);
    if (!found) {
        return -1;
    }
    return on ? 1 : 0;
}

bool XInputDriver::setNumLock(bool on, const Pump& pump) {
    int wanted = on ? 1 : 0;
    // The key toggles, so pressing it when the state is already right would undo it.
    if (numLockState() != wanted && !xdotool("key Num_Lock")) {
        return false;
    }
    return pumpUntil([wanted] { return numLockState() == wanted; }, pump);
}

bool XInputDriver::requestClose(SDL_Window* window) {
    unsigned long id = windowId(window);
    XConnection connection;
    Display* display = connection.display;
    if (id == 0 || !display) {
        return false;
    }
    // Builds the message a window manager sends when the user closes a window, so the program can
    // handle it as an ordinary close request.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = id;
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask, the server delivers the event to the client that created the window.
    Status sent = XSendEvent(display, id, False, NoEventMask, &event);
    // Once the server answers, the request is on its way to the window.
    XSync(display, False);
    return sent != 0;
}

bool XInputDriver::movePointer(SDL_Window* window, const std::vector<Point>& points) {
    unsigned long id = windowId(window);
    XConnection connection;
    Display* display = connection.display;
    if (id == 0 || !display) {
        return false;
    }
    for (const Point& point : points) {
        // No source window makes the move unconditional, and the destination window makes each
        // point relative to its top left corner.
        XWarpPointer(display, None, id, 0, 0, 0, 0, point.x, point.y);
    }
    // Once the server answers, every move has been made and its event sent.
    XSync(display, False);
    return true;
}

int XInputDriver::buttonState(int button) {
    Display* display = XOpenDisplay(nullptr);
    // The range check keeps the mask lookup below inside its three entries.
    if (!display || button < 1 || button > 3) {
        if (display) {
            XCloseDisplay(display);
        }
        return -1;
    }
    ::Window root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    Bool onScreen = XQueryPointer(display, DefaultRootWindow(display), &root, &child, &rootX,
                                  &rootY, &x, &y, &mask);
    XCloseDisplay(display);
    if (!onScreen) {
        return -1;
    }
    const unsigned int masks[] = {Button1Mask, Button2Mask, Button3Mask};
    return (mask & masks[button - 1]) ? 1 : 0;
}

bool XInputDriver::windowSize(SDL_Window* window, int* width, int* height) {
    unsigned long id = windowId(window);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    XWindowAttributes attributes;
    // The id is tested first so that 0 never reaches the server; on failure the caller's width and
    // height stay untouched.
    bool known = id != 0 && XGetWindowAttributes(display, id, &attributes) != 0;
    XCloseDisplay(display);
    if (known) {
        *width = attributes.width;
        *height = attributes.height;
    }
    return known;
}

bool XInputDriver::screenSize(int* width, int* height) {
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return false;
    }
    *width = DisplayWidth(display, DefaultScreen(display));
    *height = DisplayHeight(display, DefaultScreen(display));
    XCloseDisplay(display);
    return true;
}

int XInputDriver::compositing() {
    XConnection connection;
    if (!connection.display) {
        return -1;
    }
    // A compositing manager owns this selection, by the desktop's convention.
    const std::string name = "_NET_WM_CM_S" + std::to_string(DefaultScreen(connection.display));
    // The atom is created if nobody has used the name yet, so the owner query then simply finds
    // none and the answer is 0.
    const Atom selection = XInternAtom(connection.display, name.c_str(), False);
    return XGetSelectionOwner(connection.display, selection) != None ? 1 : 0;
}

long XInputDriver::windowPixel(SDL_Window* window, int x, int y) {
    unsigned long id = windowId(window);
    Display* display = XOpenDisplay(nullptr);
    if (!display) {
        return -1;
    }
    // Stays -1 unless an image is read; a packed colour is never negative, so the two cannot be
    // confused.
    long colour = -1;
    XImage* image = id ? XGetImage(display, id, x, y, 1, 1, AllPlanes, ZPixmap) : nullptr;
    if (image) {
        unsigned long value = XGetPixel(image, 0, 0);
        // Scales one channel to 0..255 whatever its width in the visual. A mask of 0xF800 shifts
        // down by 11 to 31, so a stored 31 becomes 255 and a stored 16 becomes 16 * 255 / 31 =
        // 131. An empty mask gives 0.
        auto channel = [&](unsigned long mask) {
            int shift = 0;
            while (mask && !(mask & 1)) {
                mask >>= 1;
                ++shift;
            }
            return mask ? ((value >> shift) & mask) * 255 / mask : 0;
        };
        // Packed as 0xRRGGBB, so pure red reads as 0xFF0000 at any colour depth.
        colour = static_cast<long>((channel(image->red_mask) << 16) |
                                   (channel(image->green_mask) << 8) | channel(image->blue_mask));
        XDestroyImage(image);
    }
    XCloseDisplay(display);
    return colour;
}
