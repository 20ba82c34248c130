// A steady frame of the play screen makes no heap allocation, whichever
// picture set it shows, and neither does a frame of the title playing its
// demo: every global operator new of this program counts itself
// (bench/game/CountingAllocator.cpp).
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>

#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "bench/game/CountingAllocator.h"
#include "core/KeyCode.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/PictureScaleNode_internal.h"
#include "game/screens/TitleNode_internal.h"
#include "graphics/PictureScale.h"
#include "graphics/TextureRegistry.h"
#include "tests/game/MemoryScoreBook.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/GameData.h"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

// Keeps the compiler from proving an allocation unused and dropping it.
void escape(void* pointer) {
    asm volatile("" : : "g"(pointer) : "memory");
}

// The play screen's nodes in the game's order, drawing the committed
// pictures of every set, with a full well and full effect tables.
class SteadyFrame : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        useCommittedData();
        setupGLState();
        std::srand(7);
        scale = new PictureScaleNode();
        camera = new OrthoCamera();
        camera->viewportSize.set(288, 416);
        backdrop = new BackdropNode();
        game = new GameNode();
        for (Node* n : {static_cast<Node*>(scale), static_cast<Node*>(camera),
                        static_cast<Node*>(backdrop), static_cast<Node*>(game)}) {
            n->owner = &owner;
        }
        scale->enter();
        game->enter();
        game->rules.board.clearGrid(0);
        for (int row = 1; row <= 10; ++row) {
            for (int column = 0; column <= 12; column += 2) {
                game->rules.board.placeBall(column, row, (row + column / 2) % 5, 0);
            }
        }
    }
    void TearDown() override {
        for (Node* n : {static_cast<Node*>(game), static_cast<Node*>(backdrop),
                        static_cast<Node*>(camera), static_cast<Node*>(scale)}) {
            if (n) {
                n->release();
            }
        }
        if (gl.ok()) {
            setPictureScale(1);
        }
    }

    void topUpEffects() {
        while (game->smoke.size() < game->smoke.Capacity) {
            game->spawnSmoke(16.0f * (game->smoke.size() % 13), -32.0f * (game->smoke.size() % 11));
        }
        while (game->flyingBalls.size() < game->flyingBalls.Capacity) {
            game->spawnFlyingBall(16.0f * (game->flyingBalls.size() % 13), -160.0f);
        }
    }
    // One frame as the scene walks it: every update, then every draw.
    // settling 1 keeps the full well at rest with no pair; 0 lets the pair
    // fall, so the landing guide shows.
    void frame(int settling = 1) {
        topUpEffects();
        game->rules.busy = settling;  // the well stays full and at rest
        for (Node* n : {static_cast<Node*>(scale), static_cast<Node*>(camera),
                        static_cast<Node*>(backdrop), static_cast<Node*>(game)}) {
            ASSERT_EQ(n->update(FrameTime), 1);
        }
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        for (Node* n : {static_cast<Node*>(scale), static_cast<Node*>(camera),
                        static_cast<Node*>(backdrop), static_cast<Node*>(game)}) {
            ASSERT_EQ(n->draw(FrameTime), 1);
        }
        glFinish();
    }

    // One frame with the landing guide's outline and glow drawn, the well
    // left as it was. The driver builds its code for a way of drawing the
    // first time it meets it (Mesa's llvmpipe: some thousands of
    // allocations, once in the program's life); a new pair's guide may first
    // show in the middle of the frames counted, so it is met here first.
    void meetTheGuide() {
        const Board well = game->rules.board;
        const int shown = game->showGuide;
        game->rules.board.clearGrid(0);
        game->rules.board.placeBall(0, 10, 0, 0);
        game->rules.board.placeBall(2, 10, 0, 0);
        game->rules.pieceColumn = 1;
        game->rules.pieceRow = 0;
        game->rules.currentLeft = 0;
        game->showGuide = 1;
        frame(0);
        ASSERT_EQ(game->guide.shown(), 1);
        ASSERT_GT(game->guide.guide.firstClearBalls, 0) << "the glow was drawn too";
        game->rules.board = well;
        game->showGuide = shown;
    }

    GLTestContext gl;
    ScriptedKeys owner;
    PictureScaleNode* scale = nullptr;
    OrthoCamera* camera = nullptr;
    BackdropNode* backdrop = nullptr;
    GameNode* game = nullptr;
};

}  // namespace

TEST(SteadyFrameCounter, SeesAnAllocation) {
    long before = allocationCount();
    int* probe = new int(7);
    escape(probe);
    delete probe;
    EXPECT_EQ(allocationCount(), before + 1);
}

TEST_F(SteadyFrame, MakesNoHeapAllocationAtEveryPictureScale) {
    meetTheGuide();
    for (int s : {1, 2, 3, 4, 1}) {
        SCOPED_TRACE("picture scale " + std::to_string(s));
        owner.scale = s;
        // The first frames at a new scale load its set.
        for (int i = 0; i < 3; ++i) {
            frame();
        }
        ASSERT_EQ(currentPictureScale(), s);
        std::string block = std::string(TRIMARBLE_SOURCE_DIR) + "/data/images/" +
                            (s > 1 ? std::to_string(s) + "x/" : "") + "block.png";
        EXPECT_GT(textureRegistry().uses(block.c_str()), 0) << "the play screen shows " << block;
        long before = allocationCount();
        for (int i = 0; i < 30; ++i) {
            frame();
        }
        EXPECT_EQ(allocationCount() - before, 0);
    }
}

// The landing guide shown over a well with room for the pair, at every
// picture scale: still frames draw it, and frames in which the pair moves or
// swaps predict it again, all without a heap allocation.
TEST_F(SteadyFrame, TheLandingGuideMakesNoHeapAllocationStillOrMoving) {
    game->rules.board.clearGrid(0);
    for (int row = 5; row <= 10; ++row) {
        for (int column = 0; column <= 12; column += 2) {
            game->rules.board.placeBall(column, row, (row + column / 2) % 5, 0);
        }
    }
    game->rules.board.placeBall(4, 4, 0, 0);  // a red over red and green
    meetTheGuide();
    game->rules.currentLeft = game->rules.currentRight = 0;
    game->showGuide = 1;
    for (int s : {1, 2, 3, 4}) {
        SCOPED_TRACE("picture scale " + std::to_string(s));
        owner.scale = s;
        for (int i = 0; i < 3; ++i) {
            frame(0);
        }
        ASSERT_EQ(currentPictureScale(), s);
        ASSERT_EQ(game->guide.shown(), 1);
        const int predicted = game->guide.predictions;
        long before = allocationCount();
        for (int i = 0; i < 30; ++i) {
            game->rules.pieceRow = 0;  // the pair hangs at the top
            game->rules.fallTimer = 0.0f;
            frame(0);
        }
        EXPECT_EQ(allocationCount() - before, 0) << "still";
        EXPECT_EQ(game->guide.predictions, predicted) << "nothing moved, nothing predicted";
        before = allocationCount();
        for (int i = 0; i < 30; ++i) {
            game->rules.pieceRow = 0;
            game->rules.fallTimer = 0.0f;
            game->rules.pieceColumn = 1 + 2 * ((i + 1) % 5);
            game->rules.currentRight = i % 3;
            frame(0);
        }
        EXPECT_EQ(allocationCount() - before, 0) << "moving";
        EXPECT_EQ(game->guide.predictions, predicted + 30);
        EXPECT_EQ(game->guide.shown(), 1);
    }
}

// The title's demo: a recording of Down held from the first frame, so pairs
// land, clear and pile up while the frames are counted.
TEST(SteadyTitleDemo, MakesNoHeapAllocationOnceItRuns) {
    GLTestContext gl;
    REQUIRE_GL(gl);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    useCommittedData();
    setupGLState();
    MemoryScoreBook book;
    book.best.seed = 9;
    book.best.frameDts.assign(6000, FrameTime);
    book.best.changes.push_back(ActionChange{0, 0, ActionSet::bitOf(Action::Down)});
    book.hasBest = 1;
    ScriptedKeys owner;
    TitleNode* title = new TitleNode();
    title->owner = &owner;
    title->scores = &book;
    title->enter();
    auto frame = [&] {
        ASSERT_EQ(title->update(FrameTime), 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        ASSERT_EQ(title->draw(FrameTime), 1);
        glFinish();
    };
    for (int i = 0; i < 2000 && !title->demoShown(); ++i) {
        frame();
    }
    ASSERT_EQ(title->demoShown(), 1);
    for (int i = 0; i < 30; ++i) {
        frame();
    }
    long before = allocationCount();
    for (int i = 0; i < 300 && title->demoShown(); ++i) {
        frame();
    }
    EXPECT_EQ(allocationCount() - before, 0);
    EXPECT_EQ(title->demoShown(), 1) << "the demo ran through every frame counted";
    EXPECT_NE(title->demoGame()->rules.pairsDropped, 0);
    title->leave();
    title->release();
}
