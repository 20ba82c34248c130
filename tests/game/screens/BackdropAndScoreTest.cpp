/*
 * Checks how the backdrop drifts and counts its texture references, and how the score counter's
 * wave fades, inside a GL test context. The drift cases choose the frame time and read the offset
 * and heading straight from the node. The texture case sets the object's reference count beside
 * the registry's count of uses, since the two change separately. The wave is driven by restart,
 * advance and reset, so its height depends on the order of those calls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>

#include "game/screens/BackdropNode_internal.h"
#include "game/screens/ScoreCounter_internal.h"
#include "graphics/TextureRegistry.h"
#include "tests/game/TestPictures.h"
#include "tests/support/GLTestContext.h"

TEST(BackdropNodeTest, TheOffsetStaysWithinOnePeriodHoweverLongTheFrame) {
    GLTestContext gl;
    REQUIRE_GL(gl);
    std::srand(5);
    const float frames[] = {
        0.016f, 1.0f, 9.0f, 1000.0f, 1e7f, 1e30f, std::numeric_limits<float>::infinity()};
    for (float dt : frames) {
        BackdropNode* backdrop = new BackdropNode();
        for (int i = 0; i < 3; ++i) {
            // Later updates start from the offset the earlier ones left, so an infinite or NaN
            // offset kept in the node would show here: NaN fails both bounds.
            ASSERT_EQ(backdrop->update(dt), 1);
            EXPECT_GE(backdrop->offsetX, -128.0f) << dt;
            EXPECT_LE(backdrop->offsetX, 128.0f) << dt;
            EXPECT_GE(backdrop->offsetY, -128.0f) << dt;
            EXPECT_LE(backdrop->offsetY, 128.0f) << dt;
        }
        backdrop->release();
    }
}

TEST(BackdropNodeTest, DriftsAtFifteenUnitsASecond) {
    GLTestContext gl;
    REQUIRE_GL(gl);
    // Declared after gl, so it is destroyed first, while the context still exists.
    BackdropNode backdrop;
    // 15 units a second for 2 seconds gives 30, well inside the 128 limit, so no wrapping disturbs
    // the sum.
    backdrop.update(2.0f);  // heading 0 at the start: straight up
    EXPECT_FLOAT_EQ(backdrop.offsetX, 0.0f);
    EXPECT_FLOAT_EQ(backdrop.offsetY, 30.0f);
    EXPECT_EQ(backdrop.heading, 0.0f) << "the turning rate starts at 0";
}

TEST(BackdropNodeTest, GivesBackItsAcquisitionAndKeepsTheTextureInItsCells) {
    GLTestContext gl;
    REQUIRE_GL(gl);
    TestPictures pictures;
    std::string path = pictures.root() + "/data/images/bg.png";
    ASSERT_EQ(textureRegistry().uses(path.c_str()), 0);
    // A use of the test's own keeps the entry, so that the backdrop's
    // acquisition shows on the texture registered under the path.
    FileTexture* ours = acquireTexture(path.c_str());
    ASSERT_NE(ours, nullptr);
    ASSERT_EQ(textureRegistry().uses(path.c_str()), 1);
    // Taken after the test's own acquisition, so the counts below measure just what the backdrop
    // adds and gives back.
    const int before = ours->referenceCount();

    BackdropNode* backdrop = new BackdropNode();
    EXPECT_EQ(ours->referenceCount(), before + 36)
        << "the backdrop acquired the texture registered under the path, and each of its "
           "36 cells keeps a reference to it";
    EXPECT_EQ(textureRegistry().uses(path.c_str()), 1) << "and it gave its use back";
    backdrop->release();
    EXPECT_EQ(ours->referenceCount(), before) << "the cells' references go with the backdrop";

    releaseTexture(ours);
    EXPECT_EQ(textureRegistry().uses(path.c_str()), 0);

    // Alone, the backdrop leaves no use behind: the cells' references count
    // against no entry, which went as the backdrop gave its use back.
    backdrop = new BackdropNode();
    EXPECT_EQ(textureRegistry().uses(path.c_str()), 0);
    EXPECT_EQ(textureRegistry().objectFor(path.c_str()), nullptr);
    backdrop->release();
}

TEST(ScoreCounterTest, NewPointsRestartTheWaveWhichDiesAwayInASecondOfTheGame) {
    GLTestContext gl;
    REQUIRE_GL(gl);
    ScoreCounter* score = new ScoreCounter();
    EXPECT_EQ(score->wave(), 0.0f);
    score->restartWave();
    EXPECT_EQ(score->wave(), 1.0f);
    // The wave loses one unit of height a second: 1 - 0.6 leaves 0.4.
    score->advance(0.6f);
    EXPECT_FLOAT_EQ(score->wave(), 0.4f);
    score->restartWave();
    EXPECT_EQ(score->wave(), 1.0f) << "restarts at full height while a wave runs";
    score->draw(1234);
    EXPECT_EQ(score->wave(), 1.0f) << "drawing leaves the wave alone";
    score->advance(0.5f);
    score->advance(0.5f);
    EXPECT_EQ(score->wave(), 0.0f);
    // Time passing after the wave has died must not take it below 0.
    score->advance(0.5f);
    EXPECT_EQ(score->wave(), 0.0f);
    score->restartWave();
    score->resetWave();
    EXPECT_EQ(score->wave(), 0.0f) << "a new game starts without a wave";
    score->release();
}
