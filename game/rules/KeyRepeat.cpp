#include "game/rules/KeyRepeat.h"

KeyRepeat::Moves KeyRepeat::step(const Held& held, bool fallDue, float dt) {
    Moves moves;
    if (!latch) {
        // Left wins when both sides are held.
        if (held.left) {
            moves.slide = -1;
            latch = 1;
        } else if (held.right) {
            moves.slide = 1;
            latch = 1;
        }
    }

    const bool anyHeld = held.left || held.right || held.down;
    // A slide this frame latches, so down drops in the same frame only
    // when no side key acted.
    moves.drop = (held.down && !latch) || fallDue ? 1 : 0;
    if (moves.drop) {
        latch = 1;
        // The repeat timer does not advance on a frame with a drop.
        if (!anyHeld) {
            latch = 0;
            timer = 0.0f;
        } else if (timer > RepeatDelay) {
            latch = 0;
            timer = RepeatRestart;
        }
        return moves;
    }
    if (anyHeld) {
        timer += dt;
        if (timer > RepeatDelay) {
            latch = 0;
            timer = RepeatRestart;
        }
    } else {
        latch = 0;
        timer = 0.0f;
    }
    return moves;
}
