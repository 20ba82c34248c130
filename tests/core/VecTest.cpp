/*
 * Checks the small vector types with values that floats hold exactly, so most comparisons can be
 * exact. Only the components and length after normalizing are compared with a tolerance.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/Vec2.h"
#include "core/Vec3.h"

TEST(VecTest, StartAtZeroAndSetGet) {
    Vec2 a;
    // Starting from nonzero values proves that get writes its outputs.
    float x = 1, y = 1;
    a.get(&x, &y);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    a.set(3.5f, -2.0f);
    a.get(&x, &y);
    EXPECT_EQ(x, 3.5f);
    EXPECT_EQ(y, -2.0f);

    Vec3 b;
    x = 1, y = -1;
    float z = 1;
    b.get(&x, &y, &z);
    EXPECT_EQ(x, 0.0f);
    EXPECT_EQ(y, 0.0f);
    EXPECT_EQ(z, 0.0f);
}

TEST(VecTest, CopyIsIndependentWithItsOwnCount) {
    Vec3 a(1, 2, 3);
    // Raises a's count to 2, so a copied count would show in b; the release at the end balances
    // it.
    a.retain();
    Vec3 b(a);
    EXPECT_EQ(b.referenceCount(), 1);
    b.set(4, 5, 6);
    EXPECT_EQ(a.x, 1.0f);
    EXPECT_EQ(b.x, 4.0f);
    a.release();
}

TEST(VecTest, DifferenceLengthAndNormalize) {
    Vec3 d = Vec3::difference(Vec3(4, 6, 3), Vec3(1, 2, 3));
    EXPECT_EQ(d.x, 3.0f);
    EXPECT_EQ(d.y, 4.0f);
    EXPECT_EQ(d.z, 0.0f);
    EXPECT_EQ(d.squaredLength(), 25.0f);
    EXPECT_EQ(d.length(), 5.0f);
    // normalize answers the length from before scaling: (3, 4, 0) gives 5 and becomes (0.6, 0.8,
    // 0).
    EXPECT_EQ(d.normalize(), 5.0f);
    EXPECT_FLOAT_EQ(d.x, 0.6f);
    EXPECT_FLOAT_EQ(d.y, 0.8f);
    EXPECT_FLOAT_EQ(d.length(), 1.0f);
}

// The returned 0 is the caller's only notice that the components are no longer usable numbers.
TEST(VecTest, NormalizingZeroGivesNonFiniteComponents) {
    Vec3 zero;
    EXPECT_EQ(zero.normalize(), 0.0f);
    EXPECT_FALSE(std::isfinite(zero.x));
}
