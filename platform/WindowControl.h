#pragma once

// What the application asks of its top-level window: the display mode, opening
// and showing it, the per-frame message pump, and closing it.
class WindowControl {
public:
    // Creates the native window with caption as title and a client area of
    // exactly width x height; 1.
    virtual int open(const char* caption, int width, int height) = 0;
    // Asks for a 16-bit full-screen mode of this size (told in an "Error" box
    // when there is none or it is refused); 1.
    virtual int setFullscreen(int width, int height) = 0;
    // Back to the desktop's own mode when full screen was asked for; 1.
    virtual int setWindowed() = 0;
    // Places the window in the middle of the desktop and shows it; 0.
    virtual int centreOnDesktop() = 0;
    // Makes the window visible; 1.
    virtual int show() = 0;
    // Does nothing; 1.
    virtual int idle() = 0;
    // Takes at most one pending event other than pointer moves, applying every
    // pointer move queued ahead of it on the way (the controllers' events,
    // whose state is read after the pump, and the window system's own pass
    // the same way); never waits; then refreshes the keyboard snapshot. 0
    // when the event taken asks the program to quit, else 1.
    virtual int pumpMessage() = 0;
    // Waits until a message that pumpMessage would act on is queued, or for
    // seconds. What changes nothing a frame shows is taken on the way, as
    // the pump would take it: pointer moves, a held key's repeats, and
    // controller events that leave every controller's buttons as they were.
    // Never takes the message it waited for. 1 when one is queued, 0 when the
    // time ran out.
    virtual int waitForMessage(double seconds) = 0;
    // 1 while what is drawn can be seen: the window is neither hidden,
    // minimised nor wholly covered by other windows, as the messages pumped
    // so far tell.
    virtual int isShown() const = 0;
    // Destroys the context and the window and restores the display, once; 1.
    virtual int close() = 0;
    // The desktop's size in pixels; 1 and both written, 0 when unknown.
    virtual int getDesktopSize(int* width, int* height) = 0;

protected:
    ~WindowControl() = default;
};
