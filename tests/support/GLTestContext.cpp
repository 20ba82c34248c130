#include "tests/support/GLTestContext.h"

#include <GL/gl.h>
#include <SDL.h>

GLTestContext::GLTestContext(int width, int height) : w(width), h(height) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        failure = SDL_GetError();
        return;
    }
    // SDL unloads the GL library with the last OpenGL window; an extra load
    // keeps the driver in place until exit, so its leaks stay nameable.
    static const bool glLibraryKept = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)glLibraryKept;
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 6);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 5);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 16);
    window = SDL_CreateWindow("test", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, w, h,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) {
        failure = SDL_GetError();
        return;
    }
    context = SDL_GL_CreateContext(window);
    if (!context) {
        failure = SDL_GetError();
        return;
    }
    SDL_GL_MakeCurrent(window, context);
    glViewport(0, 0, w, h);
    glDrawBuffer(GL_BACK);
    glReadBuffer(GL_BACK);
}

GLTestContext::~GLTestContext() {
    if (context) {
        SDL_GL_MakeCurrent(window, nullptr);
        SDL_GL_DeleteContext(context);
    }
    if (window) {
        SDL_DestroyWindow(window);
    }
    // SDL stays initialised: closing the display would unload the GL driver,
    // and leaks inside it could then no longer be told apart from ours.
}

uint32_t GLTestContext::pixel(int x, int y) const {
    unsigned char rgba[4] = {0, 0, 0, 0};
    glFinish();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    return (uint32_t(rgba[0]) << 24) | (uint32_t(rgba[1]) << 16) | (uint32_t(rgba[2]) << 8) |
           uint32_t(rgba[3]);
}

void GLTestContext::swap() {
    SDL_GL_SwapWindow(window);
}
