#pragma once

#include <cstdint>

// The clocks a frame timer can read. The real one reads SDL's counters; tests
// give their own to drive every path exactly.
class SystemClock {
public:
    virtual ~SystemClock() = default;

    // Counts per second of the high-resolution counter: 1 and *out written, or
    // 0 when there is no such counter.
    virtual int counterFrequency(int64_t* out) = 0;
    // The high-resolution counter now.
    virtual int64_t counter() = 0;
    // Milliseconds since start, as an unsigned 32-bit count that wraps.
    virtual uint32_t milliseconds() = 0;

    // The program's real clock (SDL's performance counter and millisecond ticks).
    static SystemClock& real();
};
