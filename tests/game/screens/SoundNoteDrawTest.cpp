// The sound node's note drawn with the committed glyph sheet through a real
// camera, alone and as the last node of both screens; pixels are read back.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "app/Scene.h"
#include "app/Settings.h"
#include "core/KeyCode.h"
#include "game/screens/GameScreens.h"
#include "game/screens/SoundControlNode_internal.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/GameData.h"

namespace {

constexpr float Frame = 1.0f / 64.0f;
// Four units into the plate's top margin, clear of the letters.
constexpr float MarginY = SoundControlNode::NoteY + SoundControlNode::PlateHeight * 0.5f - 4.0f;

class RecordingKeeper : public SettingsKeeper {
public:
    const Settings& settings() override { return kept; }
    int change(const Settings& changed) override {
        kept = changed;
        changes.push_back(changed);
        return 1;
    }

    Settings kept;
    std::vector<Settings> changes;
};

class SoundNoteDrawTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        useCommittedData();
        setupGLState();
        // Mid grey, so that the black plate and the pale letters both show.
        glClearColor(0.5f, 0.5f, 0.5f, 1.0f);
        camera = new OrthoCamera();
        camera->viewportSize.set(288, 416);
    }
    void TearDown() override {
        if (camera) {
            camera->release();
        }
    }

    void drawNode(SoundControlNode& node) {
        glClear(GL_COLOR_BUFFER_BIT);
        camera->update(0.0f);
        camera->draw(0.0f);
        ASSERT_EQ(node.draw(0.0f), 1);
    }
    // The brightest channel of the pixel at view point (x, y).
    int level(float x, float y) {
        uint32_t p = gl.pixel(static_cast<int>(144 + x), static_cast<int>(208 + y));
        int r = (p >> 24) & 0xff, g = (p >> 16) & 0xff, b = (p >> 8) & 0xff;
        return std::max(r, std::max(g, b));
    }
    // The plate's margin across the middle of the view, darkest and lightest.
    void marginRange(int* darkest, int* lightest) {
        *darkest = 255;
        *lightest = 0;
        for (float x = -50.0f; x <= 50.0f; x += 5.0f) {
            int v = level(x, MarginY);
            *darkest = std::min(*darkest, v);
            *lightest = std::max(*lightest, v);
        }
    }
    // Pixels on the letters' line brighter than the grey around the plate.
    int litOnTheLine() {
        int lit = 0;
        for (float x = -60.0f; x <= 60.0f; x += 1.0f) {
            for (float y = -3.0f; y <= 3.0f; y += 1.0f) {
                lit += level(x, SoundControlNode::NoteY + y) > 160 ? 1 : 0;
            }
        }
        return lit;
    }

    GLTestContext gl;
    OrthoCamera* camera = nullptr;
    ScriptedKeys keys;
};

}  // namespace

TEST_F(SoundNoteDrawTest, TheNoteShowsOnAPlateThenFadesAway) {
    SoundControlNode node(nullptr);
    node.owner = &keys;
    ASSERT_EQ(node.enter(), 1);
    ASSERT_EQ(node.update(Frame), 1);
    drawNode(node);
    int darkest = 0, lightest = 0;
    marginRange(&darkest, &lightest);
    EXPECT_EQ(darkest, 128) << "nothing drawn before a key";
    EXPECT_EQ(litOnTheLine(), 0);

    keys.press(KeyM);
    ASSERT_EQ(node.update(Frame), 1);
    keys.releaseAll();
    drawNode(node);
    marginRange(&darkest, &lightest);
    EXPECT_EQ(lightest, 0) << "a black plate behind the words";
    const int fullLit = litOnTheLine();
    EXPECT_GT(fullLit, 40) << "the words are drawn on it";
    EXPECT_EQ(level(0.0f, 0.0f), 128) << "the rest of the view is left alone";
    EXPECT_EQ(level(0.0f, SoundControlNode::NoteY - 30.0f), 128);
    // Every note of the sound keys fits the narrowest plate.
    const float halfPlate = SoundControlNode::MinPlateWidth * 0.5f;
    for (float side : {-1.0f, 1.0f}) {
        EXPECT_EQ(level(side * (halfPlate - 2.0f), MarginY), 0) << side;
        EXPECT_EQ(level(side * (halfPlate + 2.0f), MarginY), 128) << side;
    }

    // Halfway through the fade the plate lets half the grey through.
    ASSERT_EQ(node.update(SoundControlNode::NoteSeconds - 0.25f), 1);
    drawNode(node);
    marginRange(&darkest, &lightest);
    EXPECT_NEAR(darkest, 64, 3);
    EXPECT_NEAR(lightest, 64, 3);
    EXPECT_LT(litOnTheLine(), fullLit) << "the words fade too";

    ASSERT_EQ(node.update(0.25f), 1);
    drawNode(node);
    marginRange(&darkest, &lightest);
    EXPECT_EQ(darkest, 128) << "gone once its time is up";
    EXPECT_EQ(litOnTheLine(), 0);
}

// Built as the game builds them, each screen ends with the sound node: M
// reaches the keeper, and the note covers what the screen drew at the top.
TEST_F(SoundNoteDrawTest, BothScreensTakeTheSoundKeysAndDrawTheNoteLast) {
    RecordingKeeper keeper;
    ScreenProfile profile;
    profile.settings = &keeper;
    GameScreens screens(profile);
    ASSERT_EQ(screens.build(), 1);
    Scene* title = screens.titleScene();
    Scene* game = screens.gameScene();
    ASSERT_NE(title, nullptr);
    ASSERT_NE(game, nullptr);
    int expectedMusic = 0;
    for (Scene* scene : {title, game}) {
        SCOPED_TRACE(scene->getName());
        scene->owner = &keys;
        ASSERT_EQ(scene->enterNodes(), 1);
        ASSERT_EQ(scene->updateNodes(Frame), 1);
        keys.press(KeyM);
        ASSERT_EQ(scene->updateNodes(Frame), 1);
        keys.releaseAll();
        ASSERT_EQ(scene->updateNodes(Frame), 1);
        ASSERT_FALSE(keeper.changes.empty());
        EXPECT_EQ(keeper.changes.back().musicOn, expectedMusic);
        expectedMusic = 1 - expectedMusic;

        glClear(GL_COLOR_BUFFER_BIT);
        ASSERT_EQ(scene->drawNodes(0.0f), 1);
        int darkest = 0, lightest = 0;
        marginRange(&darkest, &lightest);
        EXPECT_EQ(lightest, 0) << "the plate is drawn over the screen";
        ASSERT_EQ(scene->leaveNodes(), 1);
    }
    EXPECT_EQ(keeper.changes.size(), 2u) << "one change per press, on either screen";
}
