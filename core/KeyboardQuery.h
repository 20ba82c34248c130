#pragma once

// Keyboard state by key code: the key's set-1 make code, plus 128 for the
// extended keys (1 Escape, 28 Enter, 57 Space, 72/75/76/77/80 keypad 8/4/5/6/2,
// 203/205/208 cursor left/right/down).
class KeyboardQuery {
public:
    // Nonzero while the key with this code is held.
    virtual int isKeyDown(int scanCode) = 0;

protected:
    ~KeyboardQuery() = default;
};
