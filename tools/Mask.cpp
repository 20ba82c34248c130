/*
 * Holds a grid of coverage values and derives new masks from it, leaving the source untouched.
 * Reads outside the grid give 0 and writes there are dropped, so the derived masks need no edge
 * handling of their own.
 */
#include "tools/Mask.h"

#include <algorithm>
#include <cmath>

Mask::Mask(int width, int height)
    : w(width), h(height), coverage(static_cast<size_t>(width * height), 0.0f) {}

float Mask::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= w || y >= h) {
        return 0.0f;
    }
    return coverage[static_cast<size_t>(y * w + x)];
}

void Mask::set(int x, int y, float value) {
    if (x >= 0 && y >= 0 && x < w && y < h) {
        coverage[static_cast<size_t>(y * w + x)] = value;
    }
}

// Each pixel takes the strongest source nearby, weighted by distance. With radius 2, a full pixel
// gives 1 at distance 1, 0.5 at distance 2 and nothing from 2.5 on. The size stays the same, so
// pad first or the growth is cut off at the edges.
Mask Mask::grown(float radius) const {
    Mask out(w, h);
    int reach = static_cast<int>(std::ceil(radius)) + 1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            float best = 0.0f;
            for (int dy = -reach; dy <= reach && best < 1.0f; ++dy) {
                for (int dx = -reach; dx <= reach; ++dx) {
                    float source = at(x + dx, y + dy);
                    if (source <= 0.0f) {
                        continue;
                    }
                    float distance = std::hypot(static_cast<float>(dx), static_cast<float>(dy));
                    float rim = std::clamp(radius + 0.5f - distance, 0.0f, 1.0f);
                    best = std::max(best, source * rim);
                }
            }
            out.set(x, y, best);
        }
    }
    return out;
}

// Pixels pushed past an edge are lost, and the vacated ones read as 0.
Mask Mask::shifted(int dx, int dy) const {
    Mask out(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            out.set(x, y, at(x - dx, y - dy));
        }
    }
    return out;
}

Mask Mask::padded(int border) const {
    Mask out(w + 2 * border, h + 2 * border);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            out.set(x + border, y + border, at(x, y));
        }
    }
    return out;
}
