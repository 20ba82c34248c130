#pragma once

#include "app/ApplicationBase.h"

// The application with its own window and the frame loop.
class Application : public ApplicationBase {
public:
    // Window kinds for createWindow.
    static constexpr int Windowed = 0;
    static constexpr int FullscreenMode = 1;
    static constexpr int DesktopWindowed = 2;
    static constexpr int DesktopFullscreen = 3;

    // No window yet: openView or createWindow makes it.
    Application();
    // Creates the window at once (see createWindow).
    Application(int kind, const char* caption, int width, int height);
    // Closes and gives back the window, then the scenes.
    ~Application() override;

    // Makes, opens, centres and shows the window with its OpenGL context.
    // kind 0 windowed, 1 full screen, 2 and 3 the same at the desktop's size
    // (width and height then ignored), others as they come. 1 when a window
    // was made (whether or not it opened), 0 when there already is one.
    int createWindow(int kind, const char* caption, int width, int height);
    // Makes, opens, centres and shows a resizable window for a view of
    // viewWidth x viewHeight units, scale pixels a unit (0: the largest whole
    // scale that suits the display's usable area, see windowScaleFor), with
    // its OpenGL context; full screen at the desktop's resolution at once
    // when asked. The view is letterboxed into whatever size the window
    // takes later. 1 when a window was made (whether or not it opened), 0
    // when there already is one.
    int openView(const char* caption, int viewWidth, int viewHeight, int scale, bool fullscreen);

    // Clears the frame: the whole drawable black, then the view's rectangle
    // in the current clear colour. Needs the window's context current.
    void clearFrame();

    // The frame loop (FrameLoop), until the window is closed, a player holds
    // Quit (Escape), or a node answers 0. While the window cannot be seen, or
    // the current scene will not change by itself, it waits for a message
    // instead of drawing. 0 at once when there is no open window, else 1 at
    // the end.
    int run();
    // Frames follow one another as fast as the machine goes, without waiting
    // for the display; for playing recordings back quickly.
    void stopPacing();

    // Whether the window is open; when not, why it is not (SDL's reason).
    bool hasOpenWindow() const;
    const char* windowError() const;

private:
    Ref<Window> ownedWindow;
};
