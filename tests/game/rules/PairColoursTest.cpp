/*
 * Checks that a seed alone fixes the stream of colours, and that long runs spread evenly over the
 * five.
 */
#include "game/rules/PairColours.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// By reference, so the caller's stream moves on by count colours.
std::vector<int> deal(PairColours& colours, int count) {
    std::vector<int> dealt;
    for (int i = 0; i < count; ++i) {
        dealt.push_back(colours.next());
    }
    return dealt;
}

TEST(PairColoursTest, EqualSeedsDealEqualColoursAndOthersDiffer) {
    for (uint32_t seed : {0u, 1u, 2u, 1234u, 2147483647u, 4294967295u}) {
        // For the last seed, seed + 1 wraps round to 0.
        PairColours a(seed), b(seed), other(seed + 1);
        std::vector<int> first = deal(a, 64);
        EXPECT_EQ(first, deal(b, 64)) << seed;
        EXPECT_NE(first, deal(other, 64)) << seed;
        a.reseed(seed);
        EXPECT_EQ(deal(a, 64), first) << "reseeding starts the stream again, seed " << seed;
    }
}

// Every colour of a pair comes about equally often, never the void one, and
// no seed sticks on one colour.
TEST(PairColoursTest, DealsTheFiveColoursEvenly) {
    for (uint32_t seed : {0u, 7u, 2147483647u}) {
        PairColours colours(seed);
        int counts[5] = {};
        for (int colour : deal(colours, 50000)) {
            // These assert, since a colour outside 0 to 4 must end the test before it indexes
            // counts.
            ASSERT_GE(colour, 0);
            ASSERT_LE(colour, 4);
            ++counts[colour];
        }
        for (int count : counts) {
            // 50000 deals over five colours average 10000 each; the bounds allow under 600 either
            // way.
            EXPECT_GT(count, 9400) << "seed " << seed;
            EXPECT_LT(count, 10600) << "seed " << seed;
        }
    }
}

}  // namespace
