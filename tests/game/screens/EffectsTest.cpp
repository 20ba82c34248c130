/*
 * Tests the fixed-capacity effect table and the smoke puffs and flying balls kept in it, with no
 * GL context. The table stays packed by moving its last entry into a freed slot, so order is not
 * kept. The effects are plain values, made by a function and stepped by another whose result says
 * whether they live on.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "game/screens/Effects_internal.h"

TEST(EffectsTest, AnExpiredEntryIsReplacedByTheLastWhichIsAdvancedTooInTheSameFrame) {
    EffectTable<SmokePuff, 4> table;
    for (float life : {0.05f, 1.0f, 0.5f}) {
        SmokePuff* puff = table.add();
        ASSERT_NE(puff, nullptr);
        *puff = makeSmokePuff(0, 0);
        puff->life = life;
    }
    // Lives 0.05, 1.0 and 0.5 lose 0.1 each: the first runs out, 0.5 takes its slot and becomes
    // 0.4.
    table.advanceAll(0.1f, advanceSmokePuff);
    ASSERT_EQ(table.size(), 2);
    EXPECT_FLOAT_EQ(table[0].life, 0.4f) << "the last entry moved into slot 0 and was advanced";
    EXPECT_FLOAT_EQ(table[1].life, 0.9f);
}

TEST(EffectsTest, AFullTableRefusesNewEntries) {
    EffectTable<FlyingBall, 2> table;
    EXPECT_NE(table.add(), nullptr);
    EXPECT_NE(table.add(), nullptr);
    EXPECT_EQ(table.add(), nullptr);
    EXPECT_EQ(table.size(), 2);
    table.clear();
    EXPECT_EQ(table.size(), 0);
}

TEST(EffectsTest, SpawnedValuesStayInTheirRanges) {
    std::srand(7);
    for (int i = 0; i < 2000; ++i) {
        SmokePuff puff = makeSmokePuff(10, 20);
        EXPECT_GE(puff.life, 0.5f);
        EXPECT_LE(puff.life, 0.75f);
        EXPECT_GE(puff.vx, -40.0f);
        EXPECT_LE(puff.vx, 40.0f);
        EXPECT_EQ(puff.size, 1.0f);
        EXPECT_EQ(puff.growth, 10.0f);
        EXPECT_GE(puff.spin, 0.0f);
        EXPECT_LE(puff.spin, 360.0f);
        FlyingBall ball = makeFlyingBall(10, 20);
        EXPECT_GE(ball.vx, -200.0f);
        EXPECT_LE(ball.vx, 200.0f);
        EXPECT_GE(ball.vy, 0.0f);
        EXPECT_LE(ball.vy, 500.0f);
        // Stops at the first bad draw instead of reporting up to 2000 of them.
        ASSERT_FALSE(HasFailure()) << "draw " << i;
    }
}

TEST(EffectsTest, AFlyingBallRisesAtMostSixtyTwoAndAHalfUnitsThenFallsOut) {
    FlyingBall ball = makeFlyingBall(0, 0);
    ball.vy = 500.0f;  // the strongest launch
    float highest = 0.0f;
    int frames = 0;
    // A step this short moves the ball under half a unit at launch speed, which keeps the stepped
    // peak within the tolerance below.
    const float dt = 1.0f / 1024.0f;
    while (advanceFlyingBall(ball, dt)) {
        highest = std::max(highest, ball.y);
        ASSERT_LT(++frames, 100000);
    }
    EXPECT_NEAR(highest, 62.5f, 0.5f);
    EXPECT_LT(ball.y, -416.0f);
}
