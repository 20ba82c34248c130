#include "app/Application.h"

#include <GL/gl.h>

#include "app/FrameTimer_internal.h"
#include "core/RefCounted.h"
#include "platform/ViewFit.h"
#include "platform/Window.h"

Application::Application() = default;

Application::Application(int kind, const char* caption, int width, int height) {
    createWindow(kind, caption, width, height);
}

Application::~Application() {
    setWindow(nullptr);
    ownedWindow.reset();
}

int Application::createWindow(int kind, const char* caption, int width, int height) {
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
    if (scale <= 0) {
        int usableWidth = 0, usableHeight = 0;
        ownedWindow->getUsableDesktopSize(&usableWidth, &usableHeight);
        scale = windowScaleFor(usableWidth, usableHeight, viewWidth, viewHeight);
    }
    ownedWindow->setViewSize(viewWidth, viewHeight);
    ownedWindow->setWindowed();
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
    glClearColor(viewColour[0], viewColour[1], viewColour[2], viewColour[3]);
    glScissor(view.x, view.y, view.width, view.height);
    glEnable(GL_SCISSOR_TEST);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);
}

int Application::run() {
    if (!hasOpenWindow()) {
        return 0;
    }
    // Started here, so the first frame measures from the end of loading.
    Ref<FrameTimer> timer(new FrameTimer());
    for (;;) {
        if (!ownedWindow->pumpMessage()) {
            break;
        }
        if (quitHeld()) {
            break;
        }
        timer->tick();
        float dt = timer->delta();
        if (!updateFrame(dt)) {
            break;
        }
        // Presents the picture drawn in the previous turn.
        ownedWindow->swapBuffers();
        clearFrame();
        if (!drawFrame(dt)) {
            break;
        }
    }
    return 1;
}

int Application::quitHeld() {
    for (int player = 0; player < MaxPlayers; ++player) {
        if (actionsHeld(player).has(Action::Quit)) {
            return 1;
        }
    }
    return 0;
}

void Application::stopPacing() {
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
