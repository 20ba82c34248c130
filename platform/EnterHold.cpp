/*
 * Hides an Enter press that began with Alt down from the key snapshot until that key is released,
 * even if Alt is let go first.
 */
#include "platform/EnterHold_internal.h"

#include "core/KeyCode.h"

void EnterHold::apply(unsigned char* snapshot) {
    const int enterKeys[2] = {KeyEnter, KeyPadEnter};
    bool altDown = (snapshot[KeyLeftAlt] & 0x80) || (snapshot[KeyRightAlt] & 0x80);
    for (int i = 0; i < 2; ++i) {
        unsigned char& state = snapshot[enterKeys[i]];
        bool down = (state & 0x80) != 0;
        if (!down) {
            heldBack[i] = false;
        } else if (!wasDown[i] && altDown) {
            heldBack[i] = true;
        }
        // Recorded before state is cleared, so the next call compares against the real key.
        wasDown[i] = down;
        if (heldBack[i]) {
            state = 0;
        }
    }
}
