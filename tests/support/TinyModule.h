#pragma once

#include <string>

// The smallest tracker modules that play: one channel holds one note of a
// looped square wave from the first row to the last, then the song ends.
// Enough to hear a module through the mixer; the real music comes from the
// asset generator.
class TinyModule {
public:
    // Rows in the one pattern (at least 4: shorter patterns are skipped by
    // some players).
    int rows = 16;
    // Ticks per row (1..31) and tempo in beats per minute (32..255).
    int speed = 6;
    int tempo = 125;
    // Peak of the 8-bit square wave, 1..127.
    int level = 100;

    // The song's length in seconds: rows x speed x 2.5 / tempo.
    float seconds() const;
    // FastTracker 2 module (.xm) bytes.
    std::string xm() const;
    // Impulse Tracker module (.it) bytes, sample mode.
    std::string it() const;
};
