#pragma once

// The OpenGL context of a window, current on the thread that made it.
class GLContext {
public:
    // Makes a double-buffered context (at least 5/6/5 colour bits and 16 depth
    // bits) and makes it current. 0 after an "Initialize" box, or when there is
    // no window to make it for.
    virtual int createGLContext() = 0;
    // Presents the back buffer, waiting for the display's refresh; 1.
    virtual int swapBuffers() = 0;
    // Releases and deletes the context; 1.
    virtual int destroyGLContext() = 0;

protected:
    ~GLContext() = default;
};
