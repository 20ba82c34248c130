#pragma once

// Keeps an Enter pressed together with Alt out of the keyboard snapshot until
// it is let go. Alt+Enter toggles full screen; the same press must not also
// confirm a menu item. Judged on the snapshot alone, so the order in which
// the window takes its queued events plays no part: Enter is held back when
// it first shows down while an Alt key is down, and for as long as it stays
// down after that. Enter pressed alone, or Alt pressed while Enter is already
// held, changes nothing.
class EnterHold {
public:
    // Applies to a freshly filled snapshot of 256 key codes (bit 7 set for a
    // held key), clearing the Enter keys held back.
    void apply(unsigned char* snapshot);

private:
    bool wasDown[2] = {false, false};
    bool heldBack[2] = {false, false};
};
