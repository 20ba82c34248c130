#pragma once

// Key codes the screens ask for: the key's set-1 make code, plus 128 for
// the extended keys. The keypad keys keep their codes whatever Num Lock says.
enum KeyCode {
    KeyEscape = 1,
    KeyEnter = 28,
    KeySpace = 57,
    KeyPad8 = 72,
    KeyPad4 = 75,
    KeyPad5 = 76,
    KeyPad6 = 77,
    KeyPad2 = 80,
    KeyLeft = 203,
    KeyRight = 205,
    KeyDown = 208,
};
