#include "game/rules/PairColours.h"

// SplitMix64: small, well studied, the same everywhere, and every one of the
// 2^32 seeds starts a stream of its own.
void PairColours::reseed(uint32_t seed) {
    state = seed;
}

int PairColours::next() {
    state += 0x9E3779B97F4A7C15ull;
    uint64_t z = state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The top 32 bits scaled to 0..4.
    return static_cast<int>(((z >> 32) * 5u) >> 32);
}
