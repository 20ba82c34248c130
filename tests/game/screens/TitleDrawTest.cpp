#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>

#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "core/KeyCode.h"
#include "game/screens/TitleNode_internal.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/game/TestPictures.h"
#include "tests/support/GLTestContext.h"

namespace {

// The title screen drawn through a real camera with one-colour pictures
// (white items, a red ball for the marker); pixels are read back at view
// positions.
class TitleDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setupGLState();
        camera = new OrthoCamera();
        camera->viewportSize.set(288, 416);
        node = new TitleNode();
        node->owner = &keys;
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

    void drawFrame() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera->update(0.0f);
        camera->draw(0.0f);
        ASSERT_EQ(node->draw(0.0f), 1);
    }
    uint32_t at(float x, float y) {
        return gl.pixel(static_cast<int>(144 + x), static_cast<int>(208 + y)) >> 8;
    }

    GLTestContext gl;
    TestPictures pictures;
    ScriptedKeys keys;
    OrthoCamera* camera = nullptr;
    TitleNode* node = nullptr;
};

const uint32_t Marker = TestPictures::Balls[0];

}  // namespace

// The selected item blinks between tints; the marker beside it shows the
// choice whatever the phase, and nothing marks the other item.
TEST_F(TitleDrawTest, TheMarkerStandsBesideTheChosenItemInEveryPhaseOfTheBlink) {
    struct Place {
        float x, y;
    };
    const Place markers[2] = {{-106, -80}, {-52, -144}};
    for (int cursor : {0, 1}) {
        for (float phase : {0.0f, 1.5708f, 3.1416f, 4.7124f}) {
            node->cursor = cursor;
            node->blinkPhase = phase;
            drawFrame();
            const Place here = markers[cursor], other = markers[1 - cursor];
            for (float dx : {-15.0f, 0.0f, 15.0f}) {
                EXPECT_EQ(at(here.x + dx, here.y), Marker)
                    << "item " << cursor << ", phase " << phase;
            }
            EXPECT_NE(at(other.x, other.y), Marker) << "item " << cursor << ", phase " << phase;
            EXPECT_NE(at(here.x + 18, here.y), Marker) << "the marker is one ball wide";
        }
    }
}

TEST_F(TitleDrawTest, TheKeysLineStandsUnderTheMenuWithoutTouchingIt) {
    drawFrame();
    // 256 x 32, centred at (0, -188); the test's exit item is 64 x 32 at (0, -144).
    for (float x : {-127.0f, 0.0f, 126.0f}) {
        for (float y : {-203.0f, -188.0f, -173.0f}) {
            EXPECT_EQ(at(x, y), TestPictures::TitleKeys) << x << "," << y;
        }
    }
    EXPECT_EQ(at(0, -144), TestPictures::White) << "the exit item";
    EXPECT_EQ(at(0, -159), TestPictures::White) << "the exit item's lower edge";
    EXPECT_NE(at(0, -169), TestPictures::TitleKeys);
}

TEST_F(TitleDrawTest, F1ShowsTheKeyCardOverTheTitle) {
    node->update(0.0f);  // lets go of the keys held on entry
    keys.press(KeyF1);
    node->update(0.0f);
    ASSERT_EQ(node->cardShown, 1);
    drawFrame();
    for (float x : {-127.0f, 0.0f, 126.0f}) {
        for (float y : {-127.0f, -80.0f, 64.0f, 126.0f}) {
            EXPECT_EQ(at(x, y), TestPictures::KeyCard) << x << "," << y;
        }
    }
    EXPECT_EQ(at(0, -144), TestPictures::White) << "the exit item is below the card";
}
