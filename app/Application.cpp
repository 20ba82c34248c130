/*
 * Owns the application's window, clears its frames and starts the frame loop. createWindow and
 * openView each set a window up and lend its raw pointer to the base class through setWindow,
 * which sends the input queries there. run wraps the application and the window in a host for
 * FrameLoop, which comes back through it to clearFrame. A window has to be made before run or
 * stopPacing has any effect.
 */
#include "app/Application.h"

#include <GL/gl.h>

#include "app/FrameLoop_internal.h"
#include "core/RefCounted.h"
#include "platform/SystemClock.h"
#include "platform/ViewFit.h"
#include "platform/Window.h"

Application::Application() = default;

Application::Application(int kind, const char* caption, int width, int height) {
    createWindow(kind, caption, width, height);
}

Application::~Application() {
    // The base class keeps a raw pointer and is destroyed after this body, so the pointer is
    // cleared before the window goes.
    setWindow(nullptr);
    ownedWindow.reset();
}

int Application::createWindow(int kind, const char* caption, int width, int height) {
    // Tests for a window object, not an open one: after a failed open, a second call still answers
    // 0.
    if (ownedWindow) {
        return 0;
    }
    ownedWindow.reset(new Window());
    switch (kind) {
        case Windowed:
            ownedWindow->setWindowed();
            break;
        case FullscreenMode:
            ownedWindow->setFullscreen(width, height);
            break;
        case DesktopWindowed:
            // Overwrites the local width and height, which open uses below; the caller's own
            // values stay as they were.
            ownedWindow->getDesktopSize(&width, &height);
            ownedWindow->setWindowed();
            break;
        case DesktopFullscreen:
            ownedWindow->getDesktopSize(&width, &height);
            ownedWindow->setFullscreen(width, height);
            break;
        default:
            break;
    }
    ownedWindow->open(caption, width, height);
    ownedWindow->centreOnDesktop();
    ownedWindow->createGLContext();
    ownedWindow->show();
    setWindow(ownedWindow.get());
    return 1;
}

int Application::openView(const char* caption, int viewWidth, int viewHeight, int scale,
                          bool fullscreen) {
    if (ownedWindow) {
        return 0;
    }
    ownedWindow.reset(new Window());
    // Zero and negative scales both mean a fitted one.
    if (scale <= 0) {
        int usableWidth = 0, usableHeight = 0;
        ownedWindow->getUsableDesktopSize(&usableWidth, &usableHeight);
        scale = windowScaleFor(usableWidth, usableHeight, viewWidth, viewHeight);
    }
    ownedWindow->setViewSize(viewWidth, viewHeight);
    ownedWindow->setWindowed();
    // A 288 x 416 view at scale 2 opens at 576 x 832.
    ownedWindow->open(caption, viewWidth * scale, viewHeight * scale);
    ownedWindow->centreOnDesktop();
    ownedWindow->createGLContext();
    ownedWindow->show();
    if (fullscreen) {
        ownedWindow->setDesktopFullscreen(true);
    }
    setWindow(ownedWindow.get());
    return 1;
}

void Application::clearFrame() {
    ViewRect view;
    int drawableWidth = 0, drawableHeight = 0;
    // With no known viewport, or a view that fills the drawable, there are no bars and one clear
    // does.
    if (!ownedWindow || !ownedWindow->getViewport(&view) ||
        !ownedWindow->getDrawableSize(&drawableWidth, &drawableHeight) ||
        (view.width == drawableWidth && view.height == drawableHeight)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // The bars are black whatever colour the game clears its view with.
    GLfloat viewColour[4];
    glGetFloatv(GL_COLOR_CLEAR_VALUE, viewColour);
    glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Put back before the second clear, which paints the view with it, and so that the next frame
    // reads the game's colour, not black.
    glClearColor(viewColour[0], viewColour[1], viewColour[2], viewColour[3]);
    // glClear ignores the viewport but obeys the scissor. With a view 576 wide at x 112 in a
    // drawable 800 wide, columns 0 to 111 and 688 to 799 stay black.
    glScissor(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

namespace {

// The frame loop's view of the application's own window.
class OwnWindow : public FrameLoop::Host {
public:
    OwnWindow(Application& application, Window& window)
        : application(application), window(window) {}

    int pumpMessage() override { return window.pumpMessage(); }
    int isShown() override { return window.isShown(); }
    int waitForMessage(double seconds) override { return window.waitForMessage(seconds); }
    int resizedSincePresent() override { return window.resizedSincePresent(); }
    void clearFrame() override { application.clearFrame(); }
    void presentFrame() override { window.swapBuffers(); }

private:
    Application& application;
    Window& window;
};

}  // namespace

int Application::run() {
    if (!hasOpenWindow()) {
        return 0;
    }
    // The host keeps plain references and lives on this stack frame, so it serves only while run
    // is active.
    OwnWindow host(*this, *ownedWindow);
    // Made here, so the first frame measures from the end of loading.
    FrameLoop loop(*this, host, SystemClock::real());
    return loop.run();
}

void Application::stopPacing() {
    // Without a window the request is dropped, not remembered for a later one.
    if (ownedWindow) {
        ownedWindow->stopPacing();
    }
}

bool Application::hasOpenWindow() const {
    return ownedWindow && ownedWindow->isOpen();
}

const char* Application::windowError() const {
    if (!ownedWindow) {
        return "no window was created";
    }
    return ownedWindow->windowError();
}
