#include "app/Application.h"

#include <GL/gl.h>

#include "app/FrameTimer_internal.h"
#include "core/KeyCode.h"
#include "core/RefCounted.h"
#include "platform/Window.h"

Application::Application(int kind, const char* caption, int width, int height) {
    createWindow(kind, caption, width, height);
}

Application::~Application() {
    setWindow(nullptr);
    if (ownedWindow) {
        ownedWindow->release();
        ownedWindow = nullptr;
    }
}

int Application::createWindow(int kind, const char* caption, int width, int height) {
    if (ownedWindow) {
        return 0;
    }
    ownedWindow = new Window();
    switch (kind) {
        case windowed:
            ownedWindow->setWindowed();
            break;
        case fullscreenMode:
            ownedWindow->setFullscreen(width, height);
            break;
        case desktopWindowed:
            ownedWindow->getDesktopSize(&width, &height);
            ownedWindow->setWindowed();
            break;
        case desktopFullscreen:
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
    setWindow(ownedWindow);
    return 1;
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
        if (ownedWindow->isKeyDown(KeyEscape)) {
            break;
        }
        timer->tick();
        float dt = timer->delta();
        if (!updateFrame(dt)) {
            break;
        }
        // Presents the picture drawn in the previous turn.
        ownedWindow->swapBuffers();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        if (!drawFrame(dt)) {
            break;
        }
    }
    return 1;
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
