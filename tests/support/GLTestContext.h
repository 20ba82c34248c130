#pragma once

#include <cstdint>
#include <string>

struct SDL_Window;

// A small window with a real OpenGL context (Mesa under Xvfb in the test
// runs), for tests that draw and read pixels back. Fails (ok() false, with
// the reason in error()) when there is no display.
class GLTestContext {
public:
    explicit GLTestContext(int width = 288, int height = 416);
    ~GLTestContext();
    GLTestContext(const GLTestContext&) = delete;
    GLTestContext& operator=(const GLTestContext&) = delete;

    bool ok() const { return context != nullptr; }
    const std::string& error() const { return failure; }
    int width() const { return w; }
    int height() const { return h; }

    // The RGBA pixel at (x, y) of the back buffer, counted from the bottom-left
    // corner as OpenGL counts, packed as 0xRRGGBBAA.
    uint32_t pixel(int x, int y) const;
    // The same, counted from the top-left corner as a picture is.
    uint32_t pixelFromTop(int x, int y) const { return pixel(x, h - 1 - y); }
    // Presents the back buffer.
    void swap();

private:
    SDL_Window* window = nullptr;
    void* context = nullptr;
    int w;
    int h;
    std::string failure;
};

// Channels of a packed pixel.
inline int red(uint32_t p) {
    return static_cast<int>(p >> 24);
}
inline int green(uint32_t p) {
    return static_cast<int>((p >> 16) & 0xff);
}
inline int blue(uint32_t p) {
    return static_cast<int>((p >> 8) & 0xff);
}
inline int alpha(uint32_t p) {
    return static_cast<int>(p & 0xff);
}

// Skips the current test when no context could be made.
#define REQUIRE_GL(ctx)                                             \
    do {                                                            \
        if (!(ctx).ok())                                            \
            GTEST_SKIP() << "no OpenGL context: " << (ctx).error(); \
    } while (0)
