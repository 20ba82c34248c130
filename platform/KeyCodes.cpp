/*
 * Turns SDL scancodes into the set-1 key codes that index the keyboard snapshot. The pairs are
 * written once as a list, which a table object spreads into an array, so that a lookup is a bounds
 * check and one read. InputState's pollKeyboard looks up each scancode SDL reports and skips those
 * that come back 0.
 */
#include "platform/KeyCodes_internal.h"

#include <SDL_scancode.h>

#include "core/KeyCode.h"

namespace {

// One pair of the list. keyCode must lie in 1..255, since it is stored in a byte and 0 means no
// code.
struct KeyCodeEntry {
    SDL_Scancode scancode;
    int keyCode;
};

// Extended keys: their make code behind E0, plus 128. The keys the program
// reads go by their names in core/KeyCode.h, which follow the same scheme.
constexpr int extended(int makeCode) {
    // Adding 128 keeps twin keys apart: left Ctrl is 0x1D, or 29, and right Ctrl is 29 + 128 =
    // 157. Make codes must stay below 128 for the sum to fit a byte.
    return makeCode + 128;
}

// The order of entries carries no meaning, because no scancode appears twice. Two scancodes may
// share one key code, as 0x2B shows: the snapshot then has it held while either key is down.
constexpr KeyCodeEntry KeyCodeEntries[] = {
    // --- main block, row by row ---
    {SDL_SCANCODE_ESCAPE, KeyEscape},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, KeyEnter},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},  // the same key position on ISO keyboards
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, KeySpace},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},

    // --- function keys and locks ---
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},

    // --- keypad: its own keys, Num Lock on or off ---
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, KeyPad8},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, KeyPad4},
    {SDL_SCANCODE_KP_5, KeyPad5},
    {SDL_SCANCODE_KP_6, KeyPad6},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, KeyPad2},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_KP_ENTER, extended(0x1C)},
    {SDL_SCANCODE_KP_DIVIDE, extended(0x35)},

    // --- extended block ---
    {SDL_SCANCODE_RCTRL, extended(0x1D)},
    {SDL_SCANCODE_PRINTSCREEN, extended(0x37)},
    {SDL_SCANCODE_RALT, extended(0x38)},
    {SDL_SCANCODE_PAUSE, extended(0x45)},
    {SDL_SCANCODE_HOME, extended(0x47)},
    {SDL_SCANCODE_UP, extended(0x48)},
    {SDL_SCANCODE_PAGEUP, extended(0x49)},
    {SDL_SCANCODE_LEFT, KeyLeft},
    {SDL_SCANCODE_RIGHT, KeyRight},
    {SDL_SCANCODE_END, extended(0x4F)},
    {SDL_SCANCODE_DOWN, KeyDown},
    {SDL_SCANCODE_PAGEDOWN, extended(0x51)},
    {SDL_SCANCODE_INSERT, extended(0x52)},
    {SDL_SCANCODE_DELETE, extended(0x53)},
    {SDL_SCANCODE_LGUI, extended(0x5B)},
    {SDL_SCANCODE_RGUI, extended(0x5C)},
    {SDL_SCANCODE_APPLICATION, extended(0x5D)},
};

// Built once: SDL scancode -> key code, 0 where a key has no code.
struct KeyCodeTable {
    // Zero-filled first, so a scancode without an entry reads as 0.
    unsigned char codes[SDL_NUM_SCANCODES] = {};

    KeyCodeTable() {
        for (const KeyCodeEntry& entry : KeyCodeEntries) {
            // The scancode is the index. The largest code spelled out in the list, extended(0x5D),
            // is 93 + 128 = 221, so the cast to a byte keeps it whole.
            codes[entry.scancode] = static_cast<unsigned char>(entry.keyCode);
        }
    }
};

// Never changes after construction; the constexpr list it copies from is ready before its
// constructor runs.
const KeyCodeTable Table;

}  // namespace

int keyCodeForScancode(int scancode) {
    // Both ends are checked because a plain int could otherwise index outside the array;
    // SDL_NUM_SCANCODES itself is already one past the last entry.
    if (scancode < 0 || scancode >= SDL_NUM_SCANCODES) {
        return 0;
    }
    return Table.codes[scancode];
}
