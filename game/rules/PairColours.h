#pragma once

#include <cstdint>

// The colours of new pairs, 0 to 4 (the void colour never comes), from a
// stream of their own. The backdrop and the effects draw from the C library's
// generator every frame, so with a shared generator the pairs would depend on
// how many frames a machine drew; apart, one seed deals the same pairs on any
// machine.
class PairColours {
public:
    explicit PairColours(uint32_t seed = 1) { reseed(seed); }

    // Starts the stream afresh; equal seeds give equal streams.
    void reseed(uint32_t seed);
    // The next colour, 0 to 4.
    int next();

private:
    uint64_t state = 0;
};
