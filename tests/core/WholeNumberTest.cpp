/*
 * Checks the strict reader of whole numbers against a table: digits alone, from 0 up to a limit
 * that is itself allowed, with leading zeros accepted and signs, spaces, hex and exponents
 * refused.
 */
#include "core/WholeNumber.h"

#include <gtest/gtest.h>

namespace {

TEST(WholeNumberTest, ReadsPlainDigitsWithinTheLimitOnly) {
    struct Case {
        const char* text;
        long long max;
        int read;
        long long value;
    } const cases[] = {
        {"0", 10, 1, 0},
        {"10", 10, 1, 10},
        {"007", 10, 1, 7},
        {"11", 10, 0, 0},
        {"5", 0, 0, 0},
        {"9223372036854775807", 9223372036854775807LL, 1, 9223372036854775807LL},
        {"9223372036854775808", 9223372036854775807LL, 0, 0},
        {"99999999999999999999", 999999999, 0, 0},
        {"", 10, 0, 0},
        {"+5", 10, 0, 0},
        {"-5", 10, 0, 0},
        {" 5", 10, 0, 0},
        {"5 ", 10, 0, 0},
        {"5x", 10, 0, 0},
        {"0x10", 100, 0, 0},
        {"1e3", 10000, 0, 0},
    };
    for (const Case& c : cases) {
        // The -1 is a marker: a refused text must leave the caller's value as it was.
        long long value = -1;
        EXPECT_EQ(c.read, parseWholeNumber(c.text, c.max, &value)) << c.text;
        EXPECT_EQ(c.read ? c.value : -1, value) << c.text;
    }
}

}  // namespace
