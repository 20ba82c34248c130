// The title and play screens, drawn with the committed pictures at scale 1
// and 2, give the pictures in tests/game/data/frames: a cheaper way of
// drawing must not change the picture. Each case is a fixed state reached
// with a fixed seed and scripted frame times.
//
// The title must match exactly. The play screens' smoke and flying balls are
// turned and placed on the CPU rather than by the GL transform, and the
// rounding of the two differs in the last bit: there a few pixels on the
// effects' edges may be off by one level of a channel (at most one pixel in
// a thousand), nothing more. An effect drawn 4 units off is far outside that
// (see EffectsOffTheirPlaceFail).
//
// TRIMARBLE_WRITE_FRAME_PICTURES=DIR writes the pictures drawn into DIR
// instead of comparing (the test then skips): that is how the references
// were made, and how they are made again after a deliberate change of look.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/PictureScaleNode_internal.h"
#include "game/screens/TitleNode_internal.h"
#include "graphics/PictureScale.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/GameData.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/RgbaPicture.h"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

enum class Screen { Title, Play, GameOver };

struct FrameCase {
    const char* name;
    Screen screen;
    int scale;
    int frames;     // scripted frames of FrameTime before the picture is taken
    int maxLevels;  // how far a pixel's channel may be off the reference
};

// Levels a channel may be off on the screens with effects; and the share of
// pixels, in thousandths, that may be off at all.
constexpr int EffectLevels = 1;
constexpr long EffectPixelsPerThousand = 1;

const FrameCase FrameCases[] = {
    {"title_1x", Screen::Title, 1, 40, 0},
    {"title_2x", Screen::Title, 2, 40, 0},
    {"play_1x", Screen::Play, 1, 30, EffectLevels},
    {"play_2x", Screen::Play, 2, 30, EffectLevels},
    {"gameover_1x", Screen::GameOver, 1, 50, EffectLevels},
    {"gameover_2x", Screen::GameOver, 2, 50, EffectLevels},
};

// How a drawn picture differs from its reference.
struct Difference {
    long differing = 0;  // pixels with any channel off
    int largest = 0;     // the largest channel difference
    int firstX = -1;
    int firstY = -1;
};

class FramePicture : public ::testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        useCommittedData();
        setupGLState();
        std::srand(2024);
        owner.scale = GetParam().scale;
        nodes.push_back(new PictureScaleNode());
        OrthoCamera* camera = new OrthoCamera();
        camera->viewportSize.set(288, 416);
        nodes.push_back(camera);
        BackdropNode* backdrop = new BackdropNode();
        nodes.push_back(backdrop);
        if (GetParam().screen == Screen::Title) {
            nodes.push_back(new TitleNode());
        } else {
            game = new GameNode();
            game->backdrop = backdrop;
            game->showGuide = 0;  // the references show the well without the landing guide
            nodes.push_back(game);
        }
        for (Node* n : nodes) {
            n->owner = &owner;
            n->enter();
        }
        if (game) {
            fillWell();
        }
    }
    void TearDown() override {
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            (*it)->leave();
            (*it)->release();
        }
        if (gl.ok()) {
            setPictureScale(1);
        }
    }

    // Every other column of the well full (each ball is two cells wide), in
    // a pattern that leaves nothing to match.
    void fillWell() {
        game->rules.board.clearGrid(0);
        const int firstRow = GetParam().screen == Screen::Play ? 1 : 6;
        for (int row = firstRow; row <= 10; ++row) {
            for (int column = 0; column <= 12; column += 2) {
                game->rules.board.placeBall(column, row, (row + column / 2) % 5, 0);
            }
        }
    }
    // Smoke and flying balls at full tables; their random draws follow the
    // seed set in SetUp.
    void topUpEffects() {
        while (game->smoke.size() < game->smoke.Capacity) {
            game->spawnSmoke(16.0f * (game->smoke.size() % 13), -32.0f * (game->smoke.size() % 11));
        }
        while (game->flyingBalls.size() < game->flyingBalls.Capacity) {
            game->spawnFlyingBall(16.0f * (game->flyingBalls.size() % 13), -160.0f);
        }
    }

    // shift moves every effect sideways after the update, as a fault in
    // placing them would.
    void frame(float shift = 0.0f) {
        if (game) {
            game->rules.busy = 1;  // the well stays as filled
            if (GetParam().screen == Screen::Play) {
                topUpEffects();
            } else {
                game->rules.gameOver = 1;
            }
        }
        for (Node* n : nodes) {  // as the scene walks them
            ASSERT_EQ(n->active ? n->update(FrameTime) : n->updateInactive(FrameTime), 1);
        }
        if (game) {
            for (int i = 0; i < game->smoke.size(); ++i) {
                game->smoke[i].x += shift;
            }
            for (int i = 0; i < game->flyingBalls.size(); ++i) {
                game->flyingBalls[i].x += shift;
            }
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (Node* n : nodes) {
            ASSERT_EQ(n->draw(FrameTime), 1);
        }
    }

    // The back buffer, top row first.
    std::vector<uint8_t> readBack() {
        const int w = gl.width();
        const int h = gl.height();
        std::vector<uint8_t> bottomUp(static_cast<size_t>(w) * h * 3);
        glFinish();
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, w, h, GL_RGB, GL_UNSIGNED_BYTE, bottomUp.data());
        std::vector<uint8_t> rows(bottomUp.size());
        const size_t stride = static_cast<size_t>(w) * 3;
        for (int y = 0; y < h; ++y) {
            std::copy(bottomUp.begin() + static_cast<long>(stride * (h - 1 - y)),
                      bottomUp.begin() + static_cast<long>(stride * (h - y)),
                      rows.begin() + static_cast<long>(stride * y));
        }
        return rows;
    }

    GLTestContext gl{288 * GetParam().scale, 416 * GetParam().scale};
    ScriptedKeys owner;
    std::vector<Node*> nodes;
    GameNode* game = nullptr;

    Difference compareWithReference(const std::vector<uint8_t>& drawn, const std::string& file) {
        Difference d;
        RgbaPicture reference;
        const std::string path =
            std::string(TRIMARBLE_SOURCE_DIR) + "/tests/game/data/frames/" + file;
        EXPECT_TRUE(readRgbaPng(path, &reference)) << path;
        EXPECT_EQ(reference.width, gl.width());
        EXPECT_EQ(reference.height, gl.height());
        if (reference.width != gl.width() || reference.height != gl.height()) {
            d.differing = static_cast<long>(gl.width()) * gl.height();
            d.largest = 255;
            return d;
        }
        for (int y = 0; y < reference.height; ++y) {
            for (int x = 0; x < reference.width; ++x) {
                const uint8_t* want = reference.at(x, y);
                const uint8_t* got =
                    drawn.data() + (static_cast<size_t>(y) * reference.width + x) * 3;
                int worst = 0;
                for (int k = 0; k < 3; ++k) {
                    worst = std::max(worst, std::abs(int(want[k]) - int(got[k])));
                }
                if (worst > 0) {
                    if (d.differing == 0) {
                        d.firstX = x;
                        d.firstY = y;
                    }
                    ++d.differing;
                    d.largest = std::max(d.largest, worst);
                }
            }
        }
        return d;
    }

    long allowedPixels() const {
        const long all = static_cast<long>(gl.width()) * gl.height();
        return GetParam().maxLevels == 0 ? 0 : all * EffectPixelsPerThousand / 1000;
    }
    bool withinTolerance(const Difference& d) const {
        return d.largest <= GetParam().maxLevels && d.differing <= allowedPixels();
    }
};

TEST_P(FramePicture, MatchesTheReferencePicture) {
    const FrameCase& c = GetParam();
    for (int i = 0; i < c.frames; ++i) {
        frame();
    }
    ASSERT_EQ(currentPictureScale(), c.scale);
    const std::vector<uint8_t> drawn = readBack();
    const std::string file = std::string(c.name) + ".png";

    if (const char* dir = std::getenv("TRIMARBLE_WRITE_FRAME_PICTURES")) {
        ASSERT_TRUE(writePng8(std::string(dir) + "/" + file, gl.width(), gl.height(), 3, drawn));
        GTEST_SKIP() << "wrote " << file;
    }

    const Difference d = compareWithReference(drawn, file);
    if (!withinTolerance(d)) {
        const std::string saved = ::testing::TempDir() + "drawn_" + file;
        writePng8(saved, gl.width(), gl.height(), 3, drawn);
        ADD_FAILURE() << d.differing << " pixels differ from " << file << " (" << allowedPixels()
                      << " may), first at (" << d.firstX << ", " << d.firstY << "), by up to "
                      << d.largest << " (" << c.maxLevels << " may); drawn: " << saved;
    }
}

// The tolerance of the screens with effects still tells effects drawn 4 units
// off their place.
class ShiftedEffects : public FramePicture {};

TEST_P(ShiftedEffects, EffectsOffTheirPlaceFail) {
    const FrameCase& c = GetParam();
    for (int i = 0; i + 1 < c.frames; ++i) {
        frame();
    }
    frame(4.0f);
    const Difference d = compareWithReference(readBack(), std::string(c.name) + ".png");
    EXPECT_FALSE(withinTolerance(d)) << d.differing << " pixels differ, by up to " << d.largest;
}

INSTANTIATE_TEST_SUITE_P(Screens, FramePicture, ::testing::ValuesIn(FrameCases),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return std::string(info.param.name);
                         });

INSTANTIATE_TEST_SUITE_P(PlayScreens, ShiftedEffects,
                         ::testing::Values(FrameCases[2], FrameCases[3]),
                         [](const ::testing::TestParamInfo<FrameCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
