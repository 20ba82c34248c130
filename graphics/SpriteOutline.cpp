#include "graphics/SpriteOutline.h"

#include <algorithm>
#include <climits>

namespace {

struct Point {
    double u, v;  // texels across, texels down
};

// a * u + b * v <= limit
struct HalfPlane {
    double a, b, limit;
};

// The polygon's part on the kept side of the plane (Sutherland-Hodgman for
// one edge). A convex polygon cut by n planes has at most 4 + n corners.
int clip(const Point* in, int count, const HalfPlane& plane, Point* out) {
    int kept = 0;
    for (int i = 0; i < count; ++i) {
        const Point& p = in[i];
        const Point& q = in[(i + 1) % count];
        const double dp = plane.a * p.u + plane.b * p.v - plane.limit;
        const double dq = plane.a * q.u + plane.b * q.v - plane.limit;
        if (dp <= 0.0) {
            out[kept++] = p;
        }
        if ((dp < 0.0 && dq > 0.0) || (dp > 0.0 && dq < 0.0)) {
            const double f = dp / (dp - dq);
            out[kept++] = {p.u + f * (q.u - p.u), p.v + f * (q.v - p.v)};
        }
    }
    return kept;
}

double area(const Point* corners, int count) {
    double twice = 0.0;
    for (int i = 0; i < count; ++i) {
        const Point& p = corners[i];
        const Point& q = corners[(i + 1) % count];
        twice += p.u * q.v - q.u * p.v;
    }
    return 0.5 * (twice < 0.0 ? -twice : twice);
}

// An outline that keeps this much of the picture or more (a round ball keeps
// nine tenths) saves too little fill to be worth the extra corners.
constexpr double WholeShare = 0.9;

}  // namespace

SpriteOutline::SpriteOutline() : count(4) {
    const float s[4] = {0.0f, 1.0f, 1.0f, 0.0f};
    const float t[4] = {0.0f, 0.0f, 1.0f, 1.0f};
    std::copy(s, s + 4, cornerS);
    std::copy(t, t + 4, cornerT);
}

bool SpriteOutline::whole() const {
    return count == 4 && cornerS[0] == 0.0f && cornerT[0] == 0.0f && cornerS[1] == 1.0f &&
           cornerT[1] == 0.0f && cornerS[2] == 1.0f && cornerT[2] == 1.0f && cornerS[3] == 0.0f &&
           cornerT[3] == 1.0f;
}

SpriteOutline SpriteOutline::ofRgba(const unsigned char* pixels, int width, int height) {
    SpriteOutline outline;
    if (!pixels || width <= 0 || height <= 0) {
        outline.count = 0;
        return outline;
    }
    int minU = INT_MAX, maxU = INT_MIN, minV = INT_MAX, maxV = INT_MIN;
    int minSum = INT_MAX, maxSum = INT_MIN, minDiff = INT_MAX, maxDiff = INT_MIN;
    for (int v = 0; v < height; ++v) {
        const unsigned char* row = pixels + static_cast<long>(v) * width * 4;
        for (int u = 0; u < width; ++u) {
            if (row[u * 4 + 3] == 0) {
                continue;
            }
            minU = std::min(minU, u);
            maxU = std::max(maxU, u);
            minV = std::min(minV, v);
            maxV = std::max(maxV, v);
            minSum = std::min(minSum, u + v);
            maxSum = std::max(maxSum, u + v);
            minDiff = std::min(minDiff, u - v);
            maxDiff = std::max(maxDiff, u - v);
        }
    }
    if (minU == INT_MAX) {
        outline.count = 0;
        return outline;
    }
    // Texel (u, v) covers [u, u + 1] x [v, v + 1]; with the margin,
    // [u - 1, u + 2] x [v - 1, v + 2].
    const double w = width;
    const double h = height;
    Point a[4 + 4] = {
        {std::max(0.0, minU - 1.0), std::max(0.0, minV - 1.0)},
        {std::min(w, maxU + 2.0), std::max(0.0, minV - 1.0)},
        {std::min(w, maxU + 2.0), std::min(h, maxV + 2.0)},
        {std::max(0.0, minU - 1.0), std::min(h, maxV + 2.0)},
    };
    const HalfPlane cuts[4] = {
        {1.0, 1.0, maxSum + 4.0},  // u + v
        {-1.0, -1.0, -(minSum - 2.0)},
        {1.0, -1.0, maxDiff + 3.0},  // u - v
        {-1.0, 1.0, -(minDiff - 3.0)},
    };
    Point b[4 + 4];
    int corners = 4;
    Point* from = a;
    Point* to = b;
    for (const HalfPlane& cut : cuts) {
        corners = clip(from, corners, cut, to);
        std::swap(from, to);
    }
    // A cut through a corner gives that corner twice.
    int kept = 0;
    for (int i = 0; i < corners; ++i) {
        if (kept == 0 || from[i].u != from[kept - 1].u || from[i].v != from[kept - 1].v) {
            from[kept++] = from[i];
        }
    }
    if (kept > 1 && from[0].u == from[kept - 1].u && from[0].v == from[kept - 1].v) {
        --kept;
    }
    if (area(from, kept) >= WholeShare * w * h) {
        return outline;  // too little to cut: the plain quad draws as before
    }
    outline.count = kept;
    for (int i = 0; i < kept; ++i) {
        outline.cornerS[i] = static_cast<float>(from[i].u / w);
        outline.cornerT[i] = static_cast<float>(from[i].v / h);
    }
    return outline;
}
