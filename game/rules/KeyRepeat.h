#pragma once

// Turns the held move keys into moves of the falling pair, frame by frame: a
// press acts at once, a key held past RepeatDelay repeats about every
// RepeatDelay - RepeatRestart seconds (plus a frame), letting go of every
// key re-arms at once. Down also drops the pair, and so does the timed fall;
// any drop latches the keys until the next frame, or until the repeat is due.
//
// Knows nothing of the board: whether a slide or a drop is possible is for
// the caller to decide, and a refused move still counts as done.
class KeyRepeat {
public:
    static constexpr float RepeatDelay = 0.3f;      // seconds held before the first repeat
    static constexpr float RepeatRestart = 0.275f;  // where the timer goes after each repeat

    // The move keys held this frame.
    struct Held {
        bool left = false;
        bool right = false;
        bool down = false;
    };
    // What happens this frame; the slide comes before the drop.
    struct Moves {
        int slide = 0;  // -1 one column left, 1 one right, 0 none
        int drop = 0;   // 1: drop one row, or land when the pair cannot drop
    };

    // One frame of dt seconds with the keys held and whether the timed fall
    // is due.
    Moves step(const Held& held, bool fallDue, float dt);

    int latch = 0;       // 1: a move was made and the keys wait for a repeat
    float timer = 0.0f;  // seconds the move keys have been held, in repeat terms
};
