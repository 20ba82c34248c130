#pragma once

// Key codes, as the platform reports keys and the bindings (core/Bindings.h)
// name them: the key's set-1 make code, plus 128 for the extended keys (those
// sent behind an E0 prefix). The keypad keys keep their codes whatever Num
// Lock says. Named here are the keys the program reads; the platform maps the
// rest of the keyboard to codes of the same scheme.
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
    KeyUp = 200,
    KeyP = 25,
    KeyPause = 197,
    KeyF1 = 59,
    KeyF11 = 87,
    KeyLeftAlt = 56,
    KeyRightAlt = 184,
    KeyPadEnter = 156,
    KeyM = 50,
    KeyMinus = 12,
    KeyEquals = 13,  // the plus key: + is its shifted sign
    KeyPadMinus = 74,
    KeyPadPlus = 78,
    // The left hand's keys of a second player at the same keyboard.
    KeyW = 0x11,
    KeyA = 0x1E,
    KeyS = 0x1F,
    KeyD = 0x20,
    KeyG = 0x22,
    KeyR = 0x13,
    KeyBackspace = 0x0E,
    KeyTab = 0x0F,
};
