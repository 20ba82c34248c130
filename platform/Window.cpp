#include "platform/Window.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "core/Bindings.h"
#include "platform/FrameCounts_internal.h"
#include "platform/InputState_internal.h"
#include "platform/KeyCodes_internal.h"
#include "platform/MessageBox.h"
#include "platform/X11Visibility_internal.h"

namespace {

// The last mouse position (client pixels, kept as unsigned 16-bit values, so a
// captured mouse left of or above the window reads near 65535) and buttons.
// One record for the whole program, filled by pumpMessage.
struct PointerRecord {
    int pointerX = 0;
    int pointerY = 0;
    int leftButton = 0;
    int rightButton = 0;
    int middleButton = 0;
};

PointerRecord pointer;

// The InputState that focus changes re-acquire: the one of the window pumped last.
InputState* currentInput = nullptr;

// Only real displays: left to itself SDL would fall back to an invisible
// offscreen driver and the game would run with nothing to see. The
// SDL_VIDEODRIVER environment variable still wins over this hint.
constexpr const char* RealVideoDrivers = "x11,wayland";

constexpr int DefaultRefreshRate = 60;

// How often a wait looks for events when SDL cannot sleep until the next one
// (see waitForMessage): about a frame.
constexpr Uint32 LookMs = 16;

bool unpacedByEnvironment() {
    const char* setting = std::getenv("TRIMARBLE_UNPACED");
    return setting && std::strcmp(setting, "1") == 0;
}

void showErrorBox(const char* caption, const char* text) {
    showMessageBox(caption, text, MessageBoxIcon::Error);
}

void setPixelFormatAttributes() {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
}

// Win32 kept coordinates as unsigned 16-bit halves of one word; so do we.
int asUnsigned16(Sint32 value) {
    return static_cast<int>(static_cast<Uint32>(value) & 0xFFFFu);
}

void pressButton(int* flag) {
    SDL_CaptureMouse(SDL_TRUE);
    *flag = 1;
}

// Any button coming up ends the capture, even with another one still held.
void releaseButton(int* flag) {
    SDL_CaptureMouse(SDL_FALSE);
    *flag = 0;
}

int* buttonFlag(Uint8 button) {
    switch (button) {
        case SDL_BUTTON_LEFT:
            return &pointer.leftButton;
        case SDL_BUTTON_RIGHT:
            return &pointer.rightButton;
        case SDL_BUTTON_MIDDLE:
            return &pointer.middleButton;
        default:
            return nullptr;
    }
}

// The oldest queued event, without asking the window system for new ones.
bool takeQueuedEvent(SDL_Event* event) {
    return SDL_PeepEvents(event, 1, SDL_GETEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1;
}

}  // namespace

Window::Window() : counts(new FrameCounts()) {
    setBindings(Bindings::defaults());
    startVideo();
}

Window::~Window() {
    if (!closed) {
        close();
    }
    if (currentInput == input.get()) {
        currentInput = nullptr;
    }
    input.reset();
    // SDL's video stays up: taking it down unloads the GL driver, which gains
    // nothing at the end of the program and hides the driver's own leaks from
    // the leak checker behind an unnamed module.
}

bool Window::startVideo() {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, RealVideoDrivers);
    // Our own capture rule (any button up ends it) replaces SDL's.
    SDL_SetHint(SDL_HINT_MOUSE_AUTO_CAPTURE, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = SDL_GetError();
        if (failure.empty()) {
            failure = "no video driver could be started";
        }
        return false;
    }
    // SDL unloads the GL library with the last OpenGL window; one load of our
    // own keeps it for the life of the process, for the same reason as above.
    static const bool glLibraryKept = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)glLibraryKept;
    return true;
}

// --- window control ---

int Window::open(const char* caption, int newWidth, int newHeight) {
    if (window) {
        destroyGLContext();
        SDL_DestroyWindow(window);
        window = nullptr;
    }
    if (SDL_WasInit(SDL_INIT_VIDEO)) {
        // The pixel format goes with the window: on X11 SDL picks the visual here.
        setPixelFormatAttributes();
        // The drawable has the display's own pixels on a high-density screen;
        // the viewport follows the drawable, so the view stays sharp.
        Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
        if (fullscreen) {
            flags |= SDL_WINDOW_HIDDEN;
            if (!haveFullscreenMode) {
                flags |= SDL_WINDOW_BORDERLESS;
            }
        } else {
            flags |= SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE;
        }
        window = SDL_CreateWindow(caption ? caption : "", 0, 0, newWidth, newHeight, flags);
        if (window) {
            failure.clear();
        } else {
            failure = SDL_GetError();
        }
        if (window && fullscreen && haveFullscreenMode) {
            applyFullscreenMode();
        }
        covered = 0;
        if (window) {
            watchVisibility(window);
        }
    }
    closed = 0;
    width = newWidth;
    height = newHeight;
    desktopFullscreen = false;

    if (currentInput == input.get()) {
        currentInput = nullptr;
    }
    input.reset(new InputState());
    currentInput = input.get();
    input->acquireDevices();
    return 1;
}

int Window::setFullscreen(int newWidth, int newHeight) {
    if (!fullscreen && SDL_WasInit(SDL_INIT_VIDEO)) {
        if (!findFullscreenMode(newWidth, newHeight)) {
            restoreDisplayMode();
            showErrorBox("Error", "Didn't find good fullscreen mode");
        } else if (window) {
            applyFullscreenMode();
        }
    }
    fullscreen = 1;
    return 1;
}

// The first mode of the primary display with 16 bits per pixel and exactly
// this size; its refresh rate plays no part.
int Window::findFullscreenMode(int wantedWidth, int wantedHeight) {
    int count = SDL_GetNumDisplayModes(0);
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) {
            break;
        }
        if (SDL_BYTESPERPIXEL(mode.format) == 2 && !SDL_ISPIXELFORMAT_FOURCC(mode.format) &&
            mode.w == wantedWidth && mode.h == wantedHeight) {
            haveFullscreenMode = true;
            modeWidth = mode.w;
            modeHeight = mode.h;
            modeFormat = static_cast<int>(mode.format);
            modeRefreshRate = mode.refresh_rate;
            return 1;
        }
    }
    return 0;
}

void Window::applyFullscreenMode() {
    SDL_DisplayMode mode;
    mode.format = static_cast<Uint32>(modeFormat);
    mode.w = modeWidth;
    mode.h = modeHeight;
    mode.refresh_rate = modeRefreshRate;
    mode.driverdata = nullptr;
    if (SDL_SetWindowDisplayMode(window, &mode) != 0 ||
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN) != 0) {
        showErrorBox("Error", "Failed to change to desired settings");
    }
}

void Window::restoreDisplayMode() {
    haveFullscreenMode = false;
    if (window) {
        SDL_SetWindowFullscreen(window, 0);
    }
}

int Window::setWindowed() {
    if (fullscreen) {
        restoreDisplayMode();
    }
    fullscreen = 0;
    return 1;
}

int Window::centreOnDesktop() {
    if (!window) {
        return 0;
    }
    SDL_Rect desktop;
    if (SDL_GetDisplayBounds(0, &desktop) != 0) {
        return 0;
    }
    int top = 0, left = 0, bottom = 0, right = 0;
    SDL_GetWindowBordersSize(window, &top, &left, &bottom, &right);
    int clientWidth = 0, clientHeight = 0;
    SDL_GetWindowSize(window, &clientWidth, &clientHeight);
    int outerWidth = clientWidth + left + right;
    int outerHeight = clientHeight + top + bottom;
    // The desktop's own left and top are not subtracted: the primary display
    // starts at 0, 0.
    int x = (desktop.x + desktop.w - outerWidth) / 2;
    int y = (desktop.y + desktop.h - outerHeight) / 2;
    SDL_SetWindowPosition(window, x + left, y + top);
    SDL_RaiseWindow(window);
    SDL_ShowWindow(window);
    return 0;
}

int Window::show() {
    if (window) {
        SDL_ShowWindow(window);
    }
    return 1;
}

// SDL queues every pointer move as an event of its own. Taken one a frame like
// the other messages, a burst of moves held a close request or a click back for
// seconds (a thousand moves, 16.7 s). The moves queued ahead of the next message
// are applied on the way to it, in queue order, so a click still reads the
// position it was made at. Controller and joystick events pass the same way:
// a stick's axis floods the queue as a mouse does, and the InputState reads
// the controllers by state after the pump. So do the window system's own
// events, which SDL queues beside its own for every one on X11 so that the
// window learns when it is covered.
int Window::pumpMessage() {
    int result = 1;
    currentInput = input.get();
    if (SDL_WasInit(SDL_INIT_EVENTS)) {
        // One look at the window system a call; taking events then only reads
        // SDL's own queue, however long it has grown.
        SDL_PumpEvents();
        SDL_Event event;
        while (takeQueuedEvent(&event)) {
            handleEvent(&event, &result);
            if (event.type != SDL_MOUSEMOTION && event.type != SDL_SYSWMEVENT &&
                !InputState::isReadByState(event.type)) {
                break;
            }
        }
    }
    if (input) {
        input->pollKeyboard();
        input->pollControllers();
    }
    return result;
}

// SDL's own wait sleeps until the window system or SDL has an event. The
// events that change nothing a frame shows are set aside between its wakes,
// so a pointer crossing the window or a key held down does not end the wait.
int Window::waitForMessage(double seconds) {
    using Clock = std::chrono::steady_clock;
    currentInput = input.get();
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(seconds > 0.0 ? seconds : 0.0));
    const bool events = SDL_WasInit(SDL_INIT_EVENTS) != 0;
    for (;;) {
        if (events) {
            SDL_PumpEvents();
            if (setAsideQuietEvents()) {
                return 1;
            }
        }
        const Clock::time_point now = Clock::now();
        if (now >= deadline) {
            counts->waitRanOut();
            return 0;
        }
        if (!events) {
            std::this_thread::sleep_until(deadline);
            continue;
        }
        // Whole milliseconds, rounded up, so the wait never ends early.
        const double left = std::chrono::duration<double, std::milli>(deadline - now).count();
        const Uint32 ms = static_cast<Uint32>(std::min(std::ceil(left), 1.0e9));
        // SDL sleeps until an event only with a window to wake it and no
        // joystick to look at; otherwise it would look every millisecond.
        if (!window || SDL_NumJoysticks() > 0) {
            SDL_Delay(std::min(ms, LookMs));
        } else {
            SDL_WaitEventTimeout(nullptr, static_cast<int>(ms));
        }
    }
}

// A pointer move goes into the pointer record as the pump would apply it; a
// key's repeats and typed text mean nothing to the game; controllers are
// read by state, so their events only say when to read it again; of the
// window system's own events only one that covers or uncovers the window
// counts.
int Window::setAsideQuietEvents() {
    bool controllerEvents = false;
    SDL_Event event;
    while (SDL_PeepEvents(&event, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1) {
        const bool move = event.type == SDL_MOUSEMOTION;
        const bool repeat = event.type == SDL_KEYDOWN && event.key.repeat;
        const bool text = event.type == SDL_TEXTINPUT || event.type == SDL_TEXTEDITING;
        const bool controller = InputState::isReadByState(event.type) != 0;
        const bool system = event.type == SDL_SYSWMEVENT;
        if (!move && !repeat && !text && !controller && !system) {
            return 1;
        }
        takeQueuedEvent(&event);
        const int wasCovered = covered;
        if (move || system) {
            int ignored = 1;
            handleEvent(&event, &ignored);
        }
        if (covered != wasCovered) {
            return 1;
        }
        controllerEvents = controllerEvents || controller;
    }
    return controllerEvents && input && input->pollControllersForChange() ? 1 : 0;
}

void Window::handleEvent(const void* taken, int* result) {
    const SDL_Event& event = *static_cast<const SDL_Event*>(taken);
    switch (event.type) {
        case SDL_QUIT:
            *result = 0;
            break;
        case SDL_WINDOWEVENT:
            if (!window || event.window.windowID != SDL_GetWindowID(window)) {
                break;
            }
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                *result = 0;
            } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                       event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                keyboardFocus = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED;
                if (currentInput) {
                    currentInput->acquireDevices();
                }
            }
            trackShown(event.window.event);
            break;
        case SDL_KEYDOWN:
            handleKeyDown(taken);
            break;
        case SDL_MOUSEMOTION:
            pointer.pointerX = asUnsigned16(event.motion.x);
            pointer.pointerY = asUnsigned16(event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (int* flag = buttonFlag(event.button.button)) {
                pressButton(flag);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (int* flag = buttonFlag(event.button.button)) {
                releaseButton(flag);
            }
            break;
        case SDL_SYSWMEVENT:
            readVisibility(event, window, &covered);
            break;
        default:
            break;
    }
}

void Window::trackShown(int what) {
    if (what == SDL_WINDOWEVENT_MINIMIZED || what == SDL_WINDOWEVENT_HIDDEN) {
        minimised = 1;
    } else if (what == SDL_WINDOWEVENT_RESTORED || what == SDL_WINDOWEVENT_SHOWN) {
        minimised = 0;
    }
}

// The full-screen toggle belongs to the window, whatever screen the game
// shows: a key bound to FullScreen (F11), or Enter with an Alt key (the
// snapshot keeps that Enter from the game until it is let go). A held key's
// repeats toggle nothing.
void Window::handleKeyDown(const void* taken) {
    const SDL_KeyboardEvent& key = static_cast<const SDL_Event*>(taken)->key;
    if (key.repeat || (window && key.windowID != SDL_GetWindowID(window))) {
        return;
    }
    SDL_Scancode code = key.keysym.scancode;
    bool enter = code == SDL_SCANCODE_RETURN || code == SDL_SCANCODE_KP_ENTER;
    const int keyCode = keyCodeForScancode(code);
    bool bound = false;
    for (int fullScreenKey : fullScreenKeys) {
        bound = bound || (keyCode != 0 && keyCode == fullScreenKey);
    }
    if (bound || (enter && (key.keysym.mod & KMOD_ALT))) {
        toggleDesktopFullscreen();
    }
}

void Window::setBindings(const Bindings& table) {
    fullScreenKeys.clear();
    for (const Bindings::KeyRow& row : table.keyRows) {
        if (row.action == Action::FullScreen) {
            fullScreenKeys.push_back(row.key);
        }
    }
}

int Window::close() {
    if (!closed) {
        closed = 1;
        desktopFullscreen = false;
        destroyGLContext();
        setWindowed();
        if (window) {
            SDL_DestroyWindow(window);
            window = nullptr;
        }
    }
    return 1;
}

int Window::getDesktopSize(int* desktopWidth, int* desktopHeight) {
    SDL_DisplayMode mode;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        return 0;
    }
    *desktopWidth = mode.w;
    *desktopHeight = mode.h;
    return 1;
}

int Window::getUsableDesktopSize(int* usableWidth, int* usableHeight) {
    SDL_Rect usable;
    if (!SDL_WasInit(SDL_INIT_VIDEO) || SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        return 0;
    }
    *usableWidth = usable.w;
    *usableHeight = usable.h;
    return 1;
}

// --- OpenGL context ---

int Window::createGLContext() {
    if (!window) {
        // Nothing to draw into; why the window is missing is in windowError().
        return 0;
    }
    setPixelFormatAttributes();
    SDL_GLContext made = SDL_GL_CreateContext(window);
    if (!made) {
        showErrorBox("Initialize", "Couldn't Fond Fixed Screen Mode");
        return 0;
    }
    if (SDL_GL_MakeCurrent(window, made) != 0) {
        SDL_GL_DeleteContext(made);
        showErrorBox("Initialize", "Couldn't Make Current");
        return 0;
    }
    context = made;

    // The frame loop has no cap of its own: the swap is what paces it.
    verticalSync = SDL_GL_SetSwapInterval(1) == 0 && SDL_GL_GetSwapInterval() == 1;
    paced = !verticalSync && !unpacedByEnvironment();
    SDL_DisplayMode mode;
    int rate = DefaultRefreshRate;
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) {
        rate = mode.refresh_rate;
    }
    refreshPeriod = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / rate));
    lastSwap = std::chrono::steady_clock::now();
    return 1;
}

double Window::swapPeriodSeconds() const {
    if (!paced) {
        return 0.0;
    }
    return std::chrono::duration<double>(refreshPeriod).count();
}

void Window::stopPacing() {
    if (context) {
        SDL_GL_SetSwapInterval(0);
    }
    verticalSync = false;
    paced = false;
}

int Window::swapBuffers() {
    if (!window) {
        return 1;
    }
    if (paced) {
        waitForRefresh();
    }
    SDL_GL_SwapWindow(window);
    SDL_GL_GetDrawableSize(window, &presentedWidth, &presentedHeight);
    counts->framePresented();
    return 1;
}

int Window::resizedSincePresent() const {
    int drawableWidth = 0, drawableHeight = 0;
    if (!getDrawableSize(&drawableWidth, &drawableHeight)) {
        return 0;
    }
    return drawableWidth != presentedWidth || drawableHeight != presentedHeight ? 1 : 0;
}

// Stands in for the display's refresh where the driver will not wait for it:
// one refresh period from one swap to the next, keeping the cadence when a
// frame was on time, starting afresh when it was late.
void Window::waitForRefresh() {
    auto deadline = lastSwap + refreshPeriod;
    auto now = std::chrono::steady_clock::now();
    if (now < deadline) {
        std::this_thread::sleep_until(deadline);
        lastSwap = deadline;
    } else {
        lastSwap = now;
    }
}

int Window::destroyGLContext() {
    if (context) {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context));
        context = nullptr;
    }
    verticalSync = false;
    paced = false;
    return 1;
}

// --- queries ---

int Window::getJoystickAxes(int* x, int* y) {
    if (!input) {
        *x = 0;
        *y = 0;
        return 0;
    }
    return input->getJoystickAxes(x, y);
}

int Window::isKeyDown(int scanCode) {
    return input ? input->isKeyDown(scanCode) : 0;
}

uint32_t Window::controllerButtons(int player) const {
    return input ? input->controllerButtons(player) : 0;
}

int Window::anyInputHeld() const {
    return input ? input->anyInputHeld() : 0;
}

int Window::getPointerPosition(float* x, float* y) {
    ViewRect viewport;
    int windowWidth = 0, windowHeight = 0, drawableWidth = 0, drawableHeight = 0;
    if (window && getViewport(&viewport) && getDrawableSize(&drawableWidth, &drawableHeight)) {
        SDL_GetWindowSize(window, &windowWidth, &windowHeight);
        if (pointerInView(pointer.pointerX, pointer.pointerY, windowWidth, windowHeight,
                          drawableWidth, drawableHeight, viewport, x, y)) {
            return 1;
        }
    }
    *x = static_cast<float>(pointer.pointerX) / static_cast<float>(width);
    *y = static_cast<float>(pointer.pointerY) / static_cast<float>(height);
    return 1;
}

int Window::isButtonDown(int button) {
    switch (button) {
        case 0:
            return (pointer.leftButton || pointer.rightButton || pointer.middleButton) ? 1 : 0;
        case 1:
            return pointer.leftButton;
        case 2:
            return pointer.rightButton;
        case 3:
            return pointer.middleButton;
        default:
            return 0;
    }
}

// --- the view in the window ---

int Window::setViewSize(int newWidth, int newHeight) {
    if (newWidth <= 0 || newHeight <= 0) {
        return 0;
    }
    viewWidth = newWidth;
    viewHeight = newHeight;
    return 1;
}

void Window::getViewSize(int* viewWidthOut, int* viewHeightOut) const {
    *viewWidthOut = viewWidth > 0 ? viewWidth : width;
    *viewHeightOut = viewHeight > 0 ? viewHeight : height;
}

int Window::getDrawableSize(int* drawableWidth, int* drawableHeight) const {
    if (!window) {
        return 0;
    }
    SDL_GL_GetDrawableSize(window, drawableWidth, drawableHeight);
    return 1;
}

int Window::getViewport(ViewRect* viewport) const {
    int drawableWidth = 0, drawableHeight = 0;
    if (!getDrawableSize(&drawableWidth, &drawableHeight)) {
        return 0;
    }
    int w = 0, h = 0;
    getViewSize(&w, &h);
    *viewport = letterbox(drawableWidth, drawableHeight, w, h);
    return 1;
}

// SDL's desktop full screen asks the window manager to do it; with none
// running (a bare X server) nothing would move. So the window first takes the
// whole display itself, borderless, and then asks; leaving, it asks first and
// then takes back its border, size and place. A window manager sees a window
// already where it will put it, and the player sees the same with or without.
int Window::setDesktopFullscreen(bool on) {
    if (!window || fullscreen) {
        return 0;
    }
    if (on == desktopFullscreen) {
        return 1;
    }
    if (on) {
        int displayIndex = SDL_GetWindowDisplayIndex(window);
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(displayIndex < 0 ? 0 : displayIndex, &bounds) != 0) {
            return 0;
        }
        SDL_GetWindowPosition(window, &windowedX, &windowedY);
        SDL_GetWindowSize(window, &windowedWidth, &windowedHeight);
        SDL_SetWindowBordered(window, SDL_FALSE);
        SDL_SetWindowPosition(window, bounds.x, bounds.y);
        SDL_SetWindowSize(window, bounds.w, bounds.h);
        // Refused or not, the window already covers the display.
        SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP);
        desktopFullscreen = true;
    } else {
        SDL_SetWindowFullscreen(window, 0);
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowedWidth, windowedHeight);
        SDL_SetWindowPosition(window, windowedX, windowedY);
        desktopFullscreen = false;
    }
    return 1;
}
