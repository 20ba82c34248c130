#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "core/KeyCode.h"
#include "game/screens/GameNode_internal.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/game/TestPictures.h"
#include "tests/support/GLTestContext.h"

namespace {

// The play screen drawn through a real camera with plain one-colour pictures;
// pixels are read back at view positions (origin at the centre, y up).
class GameDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setupGLState();
        camera = new OrthoCamera();
        camera->viewportSize.set(288, 416);
        node = new GameNode();
        node->owner = &keys;
        std::srand(99);
        node->enter();
    }
    void TearDown() override {
        if (node) {
            node->leave();
            node->release();
        }
        if (camera) {
            camera->release();
        }
    }

    void drawFrame(float dt = 0.0f) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera->update(dt);
        camera->draw(dt);
        ASSERT_EQ(node->draw(dt), 1);
    }
    // The colour at a view position, 0xRRGGBB.
    uint32_t at(float x, float y) {
        return gl.pixel(static_cast<int>(144 + x), static_cast<int>(208 + y)) >> 8;
    }
    // The sky-blue clear colour as this framebuffer stores it.
    uint32_t clearColour() {
        glClear(GL_COLOR_BUFFER_BIT);
        return gl.pixel(0, 0) >> 8;
    }
    // Every pixel of the frame, 0xRRGGBB, bottom row first.
    std::vector<uint32_t> picture() {
        std::vector<unsigned char> rgb(288 * 416 * 3);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, 288, 416, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
        std::vector<uint32_t> pixels(288 * 416);
        for (size_t i = 0; i < pixels.size(); ++i) {
            pixels[i] = (uint32_t(rgb[3 * i]) << 16) | (uint32_t(rgb[3 * i + 1]) << 8) |
                        uint32_t(rgb[3 * i + 2]);
        }
        return pixels;
    }
    // A picture's colour at a view position, as at() reads the frame.
    static uint32_t pixelOf(const std::vector<uint32_t>& pixels, float x, float y) {
        return pixels[static_cast<size_t>(208 + static_cast<int>(y)) * 288 +
                      static_cast<size_t>(144 + static_cast<int>(x))];
    }
    static float wellX(int column) { return -98.0f + 16.0f * column; }
    static float wellY(int row) { return 160.0f - 32.0f * row; }

    GLTestContext gl;
    TestPictures pictures;
    ScriptedKeys keys;
    OrthoCamera* camera = nullptr;
    GameNode* node = nullptr;
};

}  // namespace

TEST_F(GameDrawTest, WallsAndFloorAreDrawnOnTheirGrid) {
    drawFrame();
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(at(-130, 192 - 32 * i), TestPictures::Block) << "left wall " << i;
        EXPECT_EQ(at(126, 192 - 32 * i), TestPictures::Block) << "right wall " << i;
    }
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(at(-130 + 32 * i, -192), TestPictures::Block) << "floor " << i;
    }
}

TEST_F(GameDrawTest, BallsAreCentredOnTheirCells) {
    struct Case {
        int column, row, colour;
    };
    const Case cases[] = {{0, 10, 0}, {12, 9, 1}, {3, 4, 2}, {8, 7, 3}, {2, 9, 4}, {10, 2, 5}};
    node->rules.busy = 1;  // no falling pair in the way
    for (const Case& c : cases) {
        ASSERT_EQ(node->rules.board.placeBall(c.column, c.row, c.colour, 0), 1);
    }
    drawFrame();
    for (const Case& c : cases) {
        float x = wellX(c.column), y = wellY(c.row);
        EXPECT_EQ(at(x, y), TestPictures::Balls[c.colour]) << c.column << "," << c.row;
        EXPECT_EQ(at(x - 15, y + 15), TestPictures::Balls[c.colour]) << "a 32-unit ball";
        EXPECT_EQ(at(x + 15, y - 15), TestPictures::Balls[c.colour]);
    }
}

TEST_F(GameDrawTest, MarkedBallsVanishAtOnce) {
    const uint32_t sky = clearColour();
    node->rules.busy = 1;
    node->rules.board.placeBall(0, 10, 0, 0);
    node->rules.board.placeBall(2, 10, 0, 0);
    node->rules.board.placeBall(1, 9, 0, 0);
    node->rules.board.placeBall(6, 10, 1, 0);  // a ball of another colour, never marked
    struct Spot {
        float x, y;
    };
    const Spot marked[] = {{wellX(0), wellY(10)}, {wellX(2), wellY(10)}, {wellX(1), wellY(9)}};
    drawFrame();
    for (const Spot& s : marked) {
        ASSERT_EQ(at(s.x, s.y), TestPictures::Balls[0]) << s.x << "," << s.y << " before";
    }
    int steps = 0;
    while (node->rules.board.groupsMarked() == 0 && steps++ < 20) {
        node->rules.board.step(1);
    }
    ASSERT_EQ(node->rules.board.groupsMarked(), 1);
    drawFrame();
    // Where the marked balls stood, the sky shows through, the middle and
    // the corners of each ball alike ...
    for (const Spot& s : marked) {
        EXPECT_EQ(at(s.x, s.y), sky) << s.x << "," << s.y;
        EXPECT_EQ(at(s.x - 13, s.y + 13), sky) << s.x << "," << s.y << " top left";
        EXPECT_EQ(at(s.x + 13, s.y - 13), sky) << s.x << "," << s.y << " bottom right";
    }
    // ... while the rest of the screen is drawn as before.
    EXPECT_EQ(at(wellX(6), wellY(10)), TestPictures::Balls[1]) << "the ball not marked";
    EXPECT_EQ(at(-130, 192 - 32 * 11), TestPictures::Block) << "the left wall";
    EXPECT_EQ(at(126, 192 - 32 * 11), TestPictures::Block) << "the right wall";
    EXPECT_EQ(at(-130 + 32 * 4, -192), TestPictures::Block) << "the floor";
}

TEST_F(GameDrawTest, TheFallingAndTheNextPairAreDrawn) {
    node->rules.currentLeft = 1;
    node->rules.currentRight = 4;
    node->rules.nextLeft = 2;
    node->rules.nextRight = 3;
    node->rules.pieceColumn = 3;
    node->rules.pieceRow = 6;
    drawFrame();
    EXPECT_EQ(at(wellX(3), wellY(6)), TestPictures::Balls[1]);
    EXPECT_EQ(at(wellX(3) + 32, wellY(6)), TestPictures::Balls[4]);
    EXPECT_EQ(at(-18, 192), TestPictures::Balls[2]);
    EXPECT_EQ(at(14, 192), TestPictures::Balls[3]);

    node->rules.busy = 1;  // while the board settles there is no pair to draw
    drawFrame();
    EXPECT_NE(at(wellX(3), wellY(6)), TestPictures::Balls[1]);
    EXPECT_EQ(at(-18, 192), TestPictures::Balls[2]) << "the next pair stays";
}

TEST_F(GameDrawTest, TheScoreShowsItsDigitsRightToLeft) {
    node->rules.score = 1070;
    drawFrame();
    // At rest the digits are drawn at half size: 16 units wide, 16 apart.
    const int digits[4] = {0, 7, 0, 1};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(at(112 - 16 * k, -176), TestPictures::Digits[digits[k]]) << "digit " << k;
    }
    EXPECT_NE(at(112 - 16 * 4, -176), TestPictures::Digits[1]) << "nothing left of the 1";
}

TEST_F(GameDrawTest, TheBannerAppearsGreenAfterGameOver) {
    drawFrame();
    uint32_t before = at(0, 0);
    EXPECT_NE(before, 0x00FF00u);
    node->rules.gameOver = 1;
    node->clock = static_cast<float>(M_PI / 2);  // the pulse at full size
    drawFrame();
    EXPECT_EQ(at(0, 0), 0x00FF00u);
    EXPECT_EQ(at(-30, 14), 0x00FF00u) << "64 x 32 at full size";
    EXPECT_NE(at(-34, 0), 0x00FF00u);
    node->clock = static_cast<float>(-M_PI / 2);  // half size
    drawFrame();
    EXPECT_EQ(at(-14, 6), 0x00FF00u);
    EXPECT_NE(at(-20, 0), 0x00FF00u);
}

TEST_F(GameDrawTest, FlyingBallsAndSmokeAreDrawnUntilTheyExpire) {
    const uint32_t sky = clearColour();
    const int skyRed = static_cast<int>(sky >> 16);
    node->rules.busy = 1;
    node->spawnFlyingBall(16 * 3, -32 * 5);
    drawFrame();
    // A void ball at 80% over the background at the spawn point.
    uint32_t ball = at(wellX(3), wellY(5));
    EXPECT_NE(ball, sky);
    EXPECT_NEAR(static_cast<int>(ball >> 16), 0x40 * 0.8 + skyRed * 0.2, 3);

    node->spawnSmoke(16 * 10, -32 * 2);
    drawFrame();
    // Smoke adds light: (0.3, 0.1, 0.05) of a white puff over the background.
    uint32_t lit = at(wellX(10), wellY(2));
    EXPECT_NEAR(static_cast<int>(lit >> 16), skyRed + 76, 2);
    for (int i = 0; i < 200; ++i) {
        node->update(0.02f);
    }
    EXPECT_EQ(node->smoke.size(), 0);
    EXPECT_EQ(node->flyingBalls.size(), 0);
    drawFrame();
    EXPECT_EQ(at(wellX(10), wellY(2)), sky);
}

TEST_F(GameDrawTest, APauseHidesEveryBallUnderThePausedPicture) {
    node->rules.currentLeft = 1;
    node->rules.currentRight = 4;
    node->rules.nextLeft = 2;
    node->rules.nextRight = 3;
    node->rules.pieceColumn = 3;
    node->rules.pieceRow = 1;
    ASSERT_EQ(node->rules.board.placeBall(0, 10, 0, 0), 1);
    ASSERT_EQ(node->rules.board.placeBall(10, 7, 2, 0), 1);
    node->spawnFlyingBall(16 * 6, -32 * 8);
    struct Probe {
        float x, y;
        uint32_t ball;
    };
    const Probe balls[] = {
        {wellX(3), wellY(1), TestPictures::Balls[1]},
        {wellX(3) + 32, wellY(1), TestPictures::Balls[4]},
        {-18, 192, TestPictures::Balls[2]},
        {14, 192, TestPictures::Balls[3]},
        {wellX(0), wellY(10), TestPictures::Balls[0]},
        {wellX(10), wellY(7), TestPictures::Balls[2]},
    };
    drawFrame();
    for (const Probe& p : balls) {
        EXPECT_EQ(at(p.x, p.y), p.ball) << p.x << "," << p.y << " before the pause";
    }
    EXPECT_NE(at(0, 0), TestPictures::Paused);

    node->update(0.0f);  // lets go of the keys held on entry
    keys.press(KeyP);
    node->update(0.0f);
    ASSERT_EQ(node->paused, 1);
    drawFrame();
    const uint32_t sky = clearColour();
    drawFrame();
    for (const Probe& p : balls) {
        EXPECT_EQ(at(p.x, p.y), sky) << p.x << "," << p.y << " while paused";
    }
    EXPECT_EQ(at(wellX(6), wellY(8)), sky) << "the flying ball is hidden too";
    // 256 x 64, centred over the well.
    for (float x : {-127.0f, 0.0f, 126.0f}) {
        for (float y : {-31.0f, 0.0f, 30.0f}) {
            EXPECT_EQ(at(x, y), TestPictures::Paused) << x << "," << y;
        }
    }
    EXPECT_NE(at(0, 34), TestPictures::Paused);
    EXPECT_NE(at(0, -34), TestPictures::Paused);
    EXPECT_EQ(at(-130, 192), TestPictures::Block) << "the walls stay";
}

// The screen of a paused game is the same however long the pause: frames of
// seconds each, updated and drawn, change no pixel of it, the score's wave
// and the smoke included. The state-based counterpart of the end-to-end
// pause test's "nothing moved".
TEST_F(GameDrawTest, APausedScreenDrawsTheSamePixelsHoweverLongThePause) {
    node->rules.busy = 1;
    node->rules.score = 1234;
    node->scoreCounter.restartWave();  // its wave runs, and the digits swell with it
    node->scoreScaleVelocity = 1.0f;
    node->spawnSmoke(16 * 10, -32 * 2);
    node->spawnFlyingBall(16 * 3, -32 * 5);
    node->update(0.0f);  // lets go of the keys held on entry
    keys.press(KeyP);
    node->update(0.0f);
    ASSERT_EQ(node->paused, 1);
    auto frame = [&](float dt) {
        ASSERT_EQ(node->update(dt), 1);
        drawFrame(dt);
    };
    auto screen = [] {
        std::vector<uint32_t> pixels(288 * 416);
        glReadPixels(0, 0, 288, 416, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        return pixels;
    };
    frame(1.0f / 64.0f);
    const std::vector<uint32_t> first = screen();
    for (int i = 0; i < 4; ++i) {
        frame(5.0f);
        EXPECT_TRUE(screen() == first) << "after " << 5 * (i + 1) << " s of pause";
    }

    // Resumed, the same frames move on: the wave dies away and the digits
    // shrink back (the paused picture goes too).
    keys.releaseKey(KeyP);
    node->update(0.0f);
    keys.press(KeyP);
    node->update(0.0f);
    ASSERT_EQ(node->paused, 0);
    frame(1.0f);
    EXPECT_FALSE(screen() == first);
}

TEST_F(GameDrawTest, NextLabelStandsLeftOfTheNextPair) {
    node->rules.nextLeft = 2;
    node->rules.nextRight = 3;
    drawFrame();
    // 64 x 16, centred at (-74, 192): between the left wall and the pair.
    for (float x : {-105.0f, -74.0f, -43.0f}) {
        for (float y : {185.0f, 192.0f, 199.0f}) {
            EXPECT_EQ(at(x, y), TestPictures::Next) << x << "," << y;
        }
    }
    EXPECT_EQ(at(-18 - 15, 192), TestPictures::Balls[2]) << "the pair's left edge is clear";
    EXPECT_EQ(at(-130 + 15, 192), TestPictures::Block) << "the wall's right edge is clear";
}

TEST_F(GameDrawTest, PressSpaceStandsUnderTheBannerAfterGameOver) {
    node->clock = static_cast<float>(M_PI / 2);  // the banner at full size
    drawFrame();
    EXPECT_NE(at(0, -56), TestPictures::PressSpace) << "not while playing";
    node->rules.gameOver = 1;
    drawFrame();
    EXPECT_EQ(at(0, 0), 0x00FF00u) << "the banner";
    // 256 x 32, centred 56 below the banner's centre: clear of it at full size.
    for (float x : {-127.0f, 0.0f, 126.0f}) {
        for (float y : {-71.0f, -56.0f, -41.0f}) {
            EXPECT_EQ(at(x, y), TestPictures::PressSpace) << x << "," << y;
        }
    }
    EXPECT_NE(at(0, -37), TestPictures::PressSpace) << "a gap under the largest banner";
}

TEST_F(GameDrawTest, F1ShowsTheKeyCardOverEverything) {
    node->rules.gameOver = 1;
    node->clock = static_cast<float>(M_PI / 2);
    node->update(0.0f);
    keys.press(KeyF1);
    node->update(0.0f);
    ASSERT_EQ(node->cardShown, 1);
    drawFrame();
    // 256 x 256, centred over the view.
    for (float x : {-127.0f, 0.0f, 126.0f}) {
        for (float y : {-127.0f, -56.0f, 0.0f, 126.0f}) {
            EXPECT_EQ(at(x, y), TestPictures::KeyCard) << x << "," << y;
        }
    }
    EXPECT_NE(at(0, 130), TestPictures::KeyCard);
    EXPECT_NE(at(0, -130), TestPictures::KeyCard);
    keys.releaseAll();
    node->update(1.0f / 64.0f);
    keys.press(KeyF1);
    node->update(1.0f / 64.0f);
    drawFrame();
    EXPECT_EQ(at(0, 0), 0x00FF00u) << "closed, the banner is back";
}

// A red triangle waits for its third ball: the pair's red ball lands on top
// of two reds and clears them, its yellow ball rolls off to the floor. The
// guide outlines both balls where they will rest and sets a glow around the
// three reds; turned off, it leaves the picture as it was without it.
TEST_F(GameDrawTest, TheGuideOutlinesWhereThePairRestsAndGlowsAroundWhatClears) {
    const int Red = 0, Blue = 1, Yellow = 4;
    node->rules.board.clearGrid(0);
    ASSERT_EQ(node->rules.board.placeBall(0, 10, Red, 0), 1);
    ASSERT_EQ(node->rules.board.placeBall(2, 10, Red, 0), 1);
    ASSERT_EQ(node->rules.board.placeBall(8, 10, Blue, 0), 1);  // never clears
    node->rules.busy = 0;
    node->rules.pieceColumn = 1;
    node->rules.pieceRow = 2;
    node->rules.currentLeft = Red;
    node->rules.currentRight = Yellow;

    // The picture without the guide, as it stands before the guide ever ran.
    node->showGuide = 0;
    ASSERT_EQ(node->update(0.0f), 1);
    drawFrame();
    const std::vector<uint32_t> without = picture();
    EXPECT_EQ(node->guide.shown(), 0);

    node->showGuide = 1;
    ASSERT_EQ(node->update(0.0f), 1);
    ASSERT_EQ(node->guide.shown(), 1);
    const LandingGuide& landing = node->guide.guide;
    EXPECT_EQ(landing.left.column, 1);
    EXPECT_EQ(landing.left.row, 9);
    EXPECT_EQ(landing.left.clears, 1);
    EXPECT_EQ(landing.right.column, 4);
    EXPECT_EQ(landing.right.row, 10);
    EXPECT_EQ(landing.right.clears, 0);
    EXPECT_EQ(landing.firstClearBalls, 3);
    drawFrame();
    const std::vector<uint32_t> with = picture();

    // Spots by their offset from a ball's centre: 14 units out lies on an
    // outline, 16.5 units above a ball in its glow (the test's balls are
    // squares 32 units across, so only what lies outside them shows).
    struct Spot {
        const char* what;
        int column, row;
        float dx, dy;
        int changed;
    };
    const Spot spots[] = {
        {"the yellow ball's outline on the floor, left", 4, 10, -14.0f, 0.0f, 1},
        {"the yellow ball's outline on the floor, top", 4, 10, 0.0f, 14.0f, 1},
        {"the red ball's outline", 1, 9, -14.0f, 0.0f, 1},
        {"the red ball's glow, above its outline", 1, 9, 0.0f, 16.5f, 1},
        {"the glow above a red that clears", 0, 10, 0.0f, 16.5f, 1},
        {"the glow above the other red", 2, 10, 0.0f, 16.5f, 1},
        {"a red's own pixels", 0, 10, -14.0f, 0.0f, 0},
        {"the other red's own pixels", 2, 10, 14.0f, -14.0f, 0},
        {"above the blue ball, which stays", 8, 10, 0.0f, 16.5f, 0},
        {"the blue ball", 8, 10, -14.0f, 0.0f, 0},
        {"an empty cell", 10, 8, -14.0f, 0.0f, 0},
        {"where the pair falls now", 1, 2, 0.0f, 0.0f, 0},
    };
    for (const Spot& s : spots) {
        const float x = wellX(s.column) + s.dx;
        const float y = wellY(s.row) + s.dy;
        const uint32_t off = pixelOf(without, x, y);
        const uint32_t on = pixelOf(with, x, y);
        if (s.changed) {
            EXPECT_NE(on, off) << s.what << std::hex << " " << on;
        } else {
            EXPECT_EQ(on, off) << s.what << std::hex << " " << on << " " << off;
        }
    }
    EXPECT_EQ(pixelOf(with, wellX(0) - 14.0f, wellY(10)), TestPictures::Balls[Red]);
    // The outline takes its ball's colour: yellow leans to red over the sky.
    const uint32_t outline = pixelOf(with, wellX(4) - 14.0f, wellY(10));
    const uint32_t sky = pixelOf(without, wellX(4) - 14.0f, wellY(10));
    EXPECT_GT(outline >> 16, outline & 0xFF) << std::hex << outline;
    EXPECT_LT(sky >> 16, sky & 0xFF) << std::hex << sky;
    // The glow is gold: over the sky it adds red and takes blue.
    const uint32_t glow = pixelOf(with, wellX(0), wellY(10) + 16.5f);
    const uint32_t under = pixelOf(without, wellX(0), wellY(10) + 16.5f);
    EXPECT_GE(glow >> 16, under >> 16) << std::hex << glow << " over " << under;
    EXPECT_LT(glow & 0xFF, under & 0xFF) << std::hex << glow << " over " << under;

    // Off again: the picture is the one without the guide, pixel for pixel.
    node->showGuide = 0;
    ASSERT_EQ(node->update(0.0f), 1);
    drawFrame();
    EXPECT_TRUE(picture() == without) << "the guide off leaves no trace";
    EXPECT_EQ(node->rules.board.cell(1, 9), Board::Empty) << "the guide never lands the pair";
    EXPECT_EQ(node->rules.pieceRow, 2);
}
