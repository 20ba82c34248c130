/*
 * Checks how the seed for the random numbers is chosen: from a text setting if it is a plain
 * decimal number that fits, otherwise from a clock value passed in. The second test goes through
 * the environment variable and compares the C library's generator with one seeded by hand.
 */
#include "app/RandomSeed.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

TEST(RandomSeedTest, UsesTheSettingOnlyWhenItIsAWholeNumberThatFits) {
    // Differs from every number spelt in the table, so a fallback cannot be mistaken for a parsed
    // setting.
    constexpr unsigned Clock = 777;
    struct Case {
        const char* setting;
        unsigned seed;
    } cases[] = {
        {nullptr, Clock},
        {"", Clock},
        {"0", 0u},
        {"42", 42u},
        {"0042", 42u},
        {"4294967295", 4294967295u},
        {"4294967296", Clock},
        {"99999999999999999999999", Clock},
        {"-1", Clock},
        {"+5", Clock},
        {" 5", Clock},
        {"5 ", Clock},
        {"5x", Clock},
        {"1.5", Clock},
        {"0x10", Clock},
        {"seed", Clock},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(chooseRandomSeed(c.setting, Clock), c.seed)
            << (c.setting ? c.setting : "(unset)");
    }
}

// The same seed gives the same numbers: what a test of the real game relies on.
TEST(RandomSeedTest, SeedsTheGeneratorFromTheEnvironment) {
    ASSERT_EQ(setenv("TRIMARBLE_SEED", "31337", 1), 0);
    EXPECT_EQ(seedRandomGenerator(), 31337u);
    int first[4] = {std::rand(), std::rand(), std::rand(), std::rand()};
    // Seeding again restarts the sequence, so the four numbers had to be drawn before this.
    std::srand(31337);
    for (int expected : first) {
        EXPECT_EQ(std::rand(), expected);
    }
    unsetenv("TRIMARBLE_SEED");
}

}  // namespace
