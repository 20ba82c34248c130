/*
 * Checks keyCodeForScancode, which turns an SDL scancode into a key code from 0 to 255, where 0
 * means no code. A table pins chosen pairs exactly. The other tests cover what the table can't:
 * input with no code, two keys landing on one code, and gaps in the main block. The tests share no
 * state, so they can run in any order.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/KeyCodes_internal.h"

namespace {

struct KeyCase {
    SDL_Scancode scancode;
    // Keys that differ only by the set-1 extended prefix are 128 apart: keypad 4 is 75 and cursor
    // left is 75 + 128 = 203.
    int keyCode;
};

// Every key the game reads, and a sample of the rest of each block.
const KeyCase KeyCases[] = {
    {SDL_SCANCODE_ESCAPE, 1},
    {SDL_SCANCODE_RETURN, 28},
    {SDL_SCANCODE_SPACE, 57},
    {SDL_SCANCODE_KP_8, 72},
    {SDL_SCANCODE_KP_4, 75},
    {SDL_SCANCODE_KP_5, 76},
    {SDL_SCANCODE_KP_6, 77},
    {SDL_SCANCODE_KP_2, 80},
    {SDL_SCANCODE_LEFT, 203},
    {SDL_SCANCODE_RIGHT, 205},
    {SDL_SCANCODE_DOWN, 208},
    {SDL_SCANCODE_UP, 200},
    {SDL_SCANCODE_1, 2},
    {SDL_SCANCODE_0, 11},
    {SDL_SCANCODE_BACKSPACE, 14},
    {SDL_SCANCODE_Q, 16},
    {SDL_SCANCODE_P, 25},
    {SDL_SCANCODE_LCTRL, 29},
    {SDL_SCANCODE_A, 30},
    {SDL_SCANCODE_L, 38},
    {SDL_SCANCODE_GRAVE, 41},
    {SDL_SCANCODE_LSHIFT, 42},
    {SDL_SCANCODE_BACKSLASH, 43},
    {SDL_SCANCODE_Z, 44},
    {SDL_SCANCODE_M, 50},
    {SDL_SCANCODE_SLASH, 53},
    {SDL_SCANCODE_RSHIFT, 54},
    {SDL_SCANCODE_KP_MULTIPLY, 55},
    {SDL_SCANCODE_LALT, 56},
    {SDL_SCANCODE_CAPSLOCK, 58},
    {SDL_SCANCODE_F1, 59},
    {SDL_SCANCODE_F10, 68},
    {SDL_SCANCODE_NUMLOCKCLEAR, 69},
    {SDL_SCANCODE_SCROLLLOCK, 70},
    {SDL_SCANCODE_KP_7, 71},
    {SDL_SCANCODE_KP_9, 73},
    {SDL_SCANCODE_KP_MINUS, 74},
    {SDL_SCANCODE_KP_PLUS, 78},
    {SDL_SCANCODE_KP_1, 79},
    {SDL_SCANCODE_KP_3, 81},
    {SDL_SCANCODE_KP_0, 82},
    {SDL_SCANCODE_KP_PERIOD, 83},
    {SDL_SCANCODE_F11, 87},
    {SDL_SCANCODE_F12, 88},
    {SDL_SCANCODE_KP_ENTER, 156},
    {SDL_SCANCODE_RCTRL, 157},
    {SDL_SCANCODE_KP_DIVIDE, 181},
    {SDL_SCANCODE_RALT, 184},
    {SDL_SCANCODE_HOME, 199},
    {SDL_SCANCODE_PAGEUP, 201},
    {SDL_SCANCODE_END, 207},
    {SDL_SCANCODE_PAGEDOWN, 209},
    {SDL_SCANCODE_INSERT, 210},
    {SDL_SCANCODE_DELETE, 211},
};

}  // namespace

TEST(KeyCodesTest, KeysReadUnderTheirSetOneCodes) {
    for (const KeyCase& c : KeyCases) {
        EXPECT_EQ(keyCodeForScancode(c.scancode), c.keyCode) << SDL_GetScancodeName(c.scancode);
    }
}

TEST(KeyCodesTest, KeysWithoutACodeAndOutOfRangeScancodesGiveZero) {
    EXPECT_EQ(keyCodeForScancode(SDL_SCANCODE_UNKNOWN), 0);
    EXPECT_EQ(keyCodeForScancode(SDL_SCANCODE_AUDIOPLAY), 0);
    EXPECT_EQ(keyCodeForScancode(-1), 0);
    // The count is one past the last valid scancode, so this catches a bound that is off by one.
    EXPECT_EQ(keyCodeForScancode(SDL_NUM_SCANCODES), 0);
    EXPECT_EQ(keyCodeForScancode(100000), 0);
}

// Two physical keys may share a code only where they are the same key
// position on different keyboard layouts.
TEST(KeyCodesTest, NoTwoKeysShareACode) {
    // The scancode last seen for each code. 0 can mark a free slot because scancode 0 is
    // SDL_SCANCODE_UNKNOWN, which has no code.
    int owner[256] = {};
    for (int scancode = 0; scancode < SDL_NUM_SCANCODES; ++scancode) {
        int code = keyCodeForScancode(scancode);
        // These must stay ASSERTs: they leave the test before a code outside 0 to 255 can index
        // owner.
        ASSERT_GE(code, 0);
        ASSERT_LE(code, 255);
        if (code == 0) {
            continue;
        }
        // The exception works in one direction only. Backslash (49) comes before the non-US hash
        // key (50) in the loop, so the hash key is the one that finds 43 taken.
        if (owner[code] != 0 && !(code == 43 && scancode == SDL_SCANCODE_NONUSHASH)) {
            ADD_FAILURE() << SDL_GetScancodeName(SDL_Scancode(scancode)) << " and "
                          << SDL_GetScancodeName(SDL_Scancode(owner[code])) << " share " << code;
        }
        owner[code] = scancode;
    }
}

TEST(KeyCodesTest, MainBlockLettersAndDigitsAreAllMapped) {
    for (int scancode = SDL_SCANCODE_A; scancode <= SDL_SCANCODE_0; ++scancode) {
        EXPECT_NE(keyCodeForScancode(scancode), 0) << SDL_GetScancodeName(SDL_Scancode(scancode));
    }
    // Picks up right after SDL_SCANCODE_0, so the two loops together cover scancodes 4 to 69
    // without a gap, the non-US hash key included.
    for (int scancode = SDL_SCANCODE_RETURN; scancode <= SDL_SCANCODE_F12; ++scancode) {
        EXPECT_NE(keyCodeForScancode(scancode), 0) << SDL_GetScancodeName(SDL_Scancode(scancode));
    }
}
