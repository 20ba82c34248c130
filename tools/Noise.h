#pragma once

#include <cstdint>

// Deterministic noise from integer hashing: no library random generator, so
// every platform gives the same numbers.

// A value in [0, 1) for the lattice point (x, y) and seed.
float latticeNoise(int x, int y, uint32_t seed);
// Lattice noise between lattice points, blended straight (not smoothed), so
// whole-number positions give latticeNoise itself.
float blendedLatticeNoise(float x, float y, uint32_t seed);
// Smooth value noise at (x, y) with lattice spacing `cell`, repeating every
// `period` lattice cells in both directions (so a tile of period × cell
// pixels has no seam).
float tiledValueNoise(float x, float y, float cell, int period, uint32_t seed);

// A small seeded generator for sound: xorshift32.
class NoiseSource {
public:
    explicit NoiseSource(uint32_t seed) : state(seed ? seed : 1u) {}
    // A value in [-1, 1].
    float next();

private:
    uint32_t state;
};
