/*
 * Makes repeatable noise in two ways: by hashing lattice coordinates with a seed, or by stepping a
 * NoiseSource's state. The blended forms interpolate between four hashed corners.
 */
#include "tools/Noise.h"

#include <cmath>

namespace {

uint32_t mixBits(uint32_t v) {
    v ^= v >> 16;
    v *= 0x7feb352dU;
    v ^= v >> 15;
    v *= 0x846ca68bU;
    v ^= v >> 16;
    return v;
}

float smoothStep(float t) {
    return t * t * (3.0f - 2.0f * t);
}

// The remainder of a negative number is negative in C++, so -1 with period 8 is lifted to 7.
int wrapped(int v, int period) {
    int m = v % period;
    return m < 0 ? m + period : m;
}

}  // namespace

float latticeNoise(int x, int y, uint32_t seed) {
    uint32_t h =
        mixBits(static_cast<uint32_t>(x) * 0x9e3779b1U ^ mixBits(static_cast<uint32_t>(y) + seed));
    // Keeping 24 bits lets the float hold the value exactly and stay below 1.
    return static_cast<float>(h >> 8) / 16777216.0f;
}

float blendedLatticeNoise(float x, float y, uint32_t seed) {
    int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    float tx = x - ix, ty = y - iy;
    float top = latticeNoise(ix, iy, seed) +
                (latticeNoise(ix + 1, iy, seed) - latticeNoise(ix, iy, seed)) * tx;
    float bottom = latticeNoise(ix, iy + 1, seed) +
                   (latticeNoise(ix + 1, iy + 1, seed) - latticeNoise(ix, iy + 1, seed)) * tx;
    return top + (bottom - top) * ty;
}

// Wrapping the corner indices makes the pattern repeat every cell * period units: cell 16 and
// period 8 repeat after 128.
float tiledValueNoise(float x, float y, float cell, int period, uint32_t seed) {
    float fx = x / cell, fy = y / cell;
    int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    float tx = smoothStep(fx - ix), ty = smoothStep(fy - iy);
    int x0 = wrapped(ix, period), x1 = wrapped(ix + 1, period);
    int y0 = wrapped(iy, period), y1 = wrapped(iy + 1, period);
    float top =
        latticeNoise(x0, y0, seed) + (latticeNoise(x1, y0, seed) - latticeNoise(x0, y0, seed)) * tx;
    float bottom =
        latticeNoise(x0, y1, seed) + (latticeNoise(x1, y1, seed) - latticeNoise(x0, y1, seed)) * tx;
    return top + (bottom - top) * ty;
}

// Gives values from -1 up to but not including 1. A zero state would stay zero, so the state must
// start nonzero.
float NoiseSource::next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / 8388608.0f - 1.0f;
}
