#pragma once

#include <cstdint>

// A testing aid for the real program: with TRIMARBLE_FRAME_COUNTS naming a
// file, the window keeps in it how many frames it has presented and how many
// of its waits for a message ran out with none, as two whole numbers on one
// line. A test that cannot see inside the program reads from it whether the
// game draws while nobody looks, judging the program's own waits rather than
// a clock. The line is rewritten in place, always the same length, so a
// reader never finds it half written. Without the variable it does nothing.
class FrameCounts {
public:
    // Creates (or empties) the file the variable names and writes "0 0".
    FrameCounts();
    ~FrameCounts();
    FrameCounts(const FrameCounts&) = delete;
    FrameCounts& operator=(const FrameCounts&) = delete;

    void framePresented();
    void waitRanOut();

    uint64_t presented() const { return frames; }
    uint64_t waitsRanOut() const { return waits; }

private:
    void write();

    int file = -1;  // a file descriptor, -1 when not kept
    uint64_t frames = 0;
    uint64_t waits = 0;
};
