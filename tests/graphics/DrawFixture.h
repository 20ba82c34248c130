#pragma once

#include <GL/gl.h>
#include <gtest/gtest.h>

#include "tests/support/GLTestContext.h"
#include "tests/support/TempDir.h"

// A 288 x 416 window with the game's drawing state: one unit a pixel, origin
// at the centre, +y up, modulated textures, the alpha test passing alpha > 0,
// cleared to transparent black, white current colour.
class DrawFixture : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(ctx);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-144.0, 144.0, -208.0, 208.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glAlphaFunc(GL_GREATER, 0.0f);
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }

    // The pixel's colour without alpha, 0xRRGGBB.
    uint32_t rgb(int x, int y) const { return ctx.pixel(x, y) >> 8; }

    GLTestContext ctx;
    TempDir dir;
};

constexpr uint32_t Black = 0x000000;
constexpr uint32_t Red = 0xff0000;
constexpr uint32_t Green = 0x00ff00;
constexpr uint32_t Blue = 0x0000ff;
constexpr uint32_t Yellow = 0xffff00;
constexpr uint32_t White = 0xffffff;
