/*
 * Paints anti-aliased shapes into a floating-point picture and converts it to 8-bit samples. The
 * shape methods work out how much of each pixel is covered and pass that to blend, which does the
 * clipping and compositing. Circles and rounded rectangles get coverage from a signed distance
 * through edgeCoverage, polygons by counting sample points. Channels stay as floats until rgba8 or
 * rgb8 rounds them, so repeated painting does not pile up byte rounding.
 */
#include "tools/Raster.h"

#include <algorithm>
#include <cmath>

namespace {

// Gives 4 x 4 = 16 samples a pixel, so polygon coverage moves in steps of 1/16.
constexpr int Subsamples = 4;  // per axis, for polygons

// Clamps before rounding, so a colour brightened past 1 saturates at 255 instead of wrapping
// round. 0.5 gives 127.5, which rounds to 128.
uint8_t toByte(float v) {
    float c = std::clamp(v, 0.0f, 1.0f);
    return static_cast<uint8_t>(std::lround(c * 255.0f));
}

// Even-odd test: follows a ray to the right from (x, y) and flips the answer at each edge crossed.
// Starting j at the last corner closes the outline.
bool insidePolygon(const std::vector<Point>& corners, float x, float y) {
    bool inside = false;
    size_t n = corners.size();
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
        const Point& a = corners[i];
        const Point& b = corners[j];
        // True only when the edge's ends lie on different sides of the ray. That counts a shared
        // corner once and leaves out level edges, for which the division below would be by zero.
        if ((a.y > y) != (b.y > y)) {
            float crossX = (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x;
            if (x < crossX) {
                inside = !inside;
            }
        }
    }
    return inside;
}

}  // namespace

// A straight line between the colours, alpha included: t = 0 gives from, 1 gives to. t is not
// clamped.
Colour mix(const Colour& from, const Colour& to, float t) {
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

// Leaves alpha alone. A factor above 1 may push channels past 1; the cut to range comes in toByte.
Colour scaled(const Colour& c, float factor) {
    return {c.r * factor, c.g * factor, c.b * factor, c.a};
}

// A distance of -0.5 or less gives 1, exactly on the edge gives 0.5, and 0.5 or more gives 0.
float edgeCoverage(float signedDistance) {
    return std::clamp(0.5f - signedDistance, 0.0f, 1.0f);
}

Raster::Raster(int width, int height)
    : w(width), h(height), pixels(static_cast<size_t>(width * height), Colour{0, 0, 0, 0}) {}

// Replaces the pixels, alpha included, rather than blending over them.
void Raster::fill(const Colour& c) {
    std::fill(pixels.begin(), pixels.end(), c);
}

// Source-over for straight alpha. Pixels outside the raster are ignored, so shapes may hang over
// the edge. Opaque red at coverage 0.5 on a clear pixel gives alpha 0.5 and still full red; a
// second coat gives 0.5 + 0.5 * 0.5 = 0.75.
void Raster::blend(int x, int y, const Colour& c, float coverage) {
    if (x < 0 || y < 0 || x >= w || y >= h || coverage <= 0.0f) {
        return;
    }
    Colour& dst = at(x, y);
    float srcA = c.a * std::min(coverage, 1.0f);
    float outA = srcA + dst.a * (1.0f - srcA);
    // Nothing visible on either side, and the divisions below need outA above zero.
    if (outA <= 0.0f) {
        dst = Colour{0, 0, 0, 0};
        return;
    }
    float keep = dst.a * (1.0f - srcA);
    dst.r = (c.r * srcA + dst.r * keep) / outA;
    dst.g = (c.g * srcA + dst.g * keep) / outA;
    dst.b = (c.b * srcA + dst.b * keep) / outA;
    dst.a = outA;
}

void Raster::fillCircle(float cx, float cy, float radius, const Colour& c) {
    // The box has a pixel to spare for the soft edge and is clipped to the raster, so a circle
    // wholly outside loops over nothing.
    int x0 = std::max(0, static_cast<int>(std::floor(cx - radius - 1)));
    int x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + radius + 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(cy - radius - 1)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + radius + 1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius;
            blend(x, y, c, edgeCoverage(d));
        }
    }
}

void Raster::strokeCircle(float cx, float cy, float radius, float lineWidth, const Colour& c) {
    float half = lineWidth * 0.5f;
    int x0 = std::max(0, static_cast<int>(std::floor(cx - radius - half - 1)));
    int x1 = std::min(w - 1, static_cast<int>(std::ceil(cx + radius + half + 1)));
    int y0 = std::max(0, static_cast<int>(std::floor(cy - radius - half - 1)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(cy + radius + half + 1)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            // The absolute value measures from the ring's middle line, both inwards and outwards.
            // With radius 10 and width 2, a pixel centre 11 away gives 1 - 1 = 0, so half
            // coverage.
            float d = std::fabs(std::hypot(x + 0.5f - cx, y + 0.5f - cy) - radius) - half;
            blend(x, y, c, edgeCoverage(d));
        }
    }
}

// Tests 16 points in each pixel of the bounding box, so the cost grows with the box area times the
// number of corners. Fewer than three corners paint nothing.
void Raster::fillPolygon(const std::vector<Point>& corners, const Colour& c) {
    if (corners.size() < 3) {
        return;
    }
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    int x0 = std::max(0, static_cast<int>(std::floor(minX)));
    int x1 = std::min(w - 1, static_cast<int>(std::ceil(maxX)));
    int y0 = std::max(0, static_cast<int>(std::floor(minY)));
    int y1 = std::min(h - 1, static_cast<int>(std::ceil(maxY)));
    const float step = 1.0f / Subsamples;
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < Subsamples; ++sy) {
                for (int sx = 0; sx < Subsamples; ++sx) {
                    float px = x + (sx + 0.5f) * step;
                    float py = y + (sy + 0.5f) * step;
                    hits += insidePolygon(corners, px, py) ? 1 : 0;
                }
            }
            blend(x, y, c, static_cast<float>(hits) / (Subsamples * Subsamples));
        }
    }
}

void Raster::fillRoundedRect(float x0, float y0, float x1, float y1, float radius,
                             const Colour& c) {
    float cx = (x0 + x1) * 0.5f, cy = (y0 + y1) * 0.5f;
    // Half extents of the rectangle shrunk by the radius; growing it back by the radius rounds the
    // corners. Keep the radius within half the shorter side, or these turn negative and the shape
    // is distorted.
    float hx = (x1 - x0) * 0.5f - radius, hy = (y1 - y0) * 0.5f - radius;
    for (int y = std::max(0, static_cast<int>(y0) - 1); y < std::min(h, static_cast<int>(y1) + 2);
         ++y) {
        for (int x = std::max(0, static_cast<int>(x0) - 1);
             x < std::min(w, static_cast<int>(x1) + 2); ++x) {
            float qx = std::fabs(x + 0.5f - cx) - hx;
            float qy = std::fabs(y + 0.5f - cy) - hy;
            float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
            // The second term counts only inside the shrunken box, where outside is 0. For a
            // 20-wide box with radius 4, hx is 6, so halfway down, a pixel centre 9.5 from the
            // middle gives 3.5 - 4 = -0.5: fully covered.
            float d = outside + std::min(std::max(qx, qy), 0.0f) - radius;
            blend(x, y, c, edgeCoverage(d));
        }
    }
}

// The mask is read row by row and needs maskWidth * maskHeight values. Parts that land outside the
// raster are dropped by blend.
void Raster::fillMask(const std::vector<float>& mask, int maskWidth, int maskHeight, int dx, int dy,
                      const Colour& c) {
    for (int y = 0; y < maskHeight; ++y) {
        for (int x = 0; x < maskWidth; ++x) {
            blend(x + dx, y + dy, c, mask[static_cast<size_t>(y * maskWidth + x)]);
        }
    }
}

// other should be a separate raster, since drawing one onto itself would read pixels already
// painted over.
void Raster::draw(const Raster& other, int dx, int dy) {
    for (int y = 0; y < other.height(); ++y) {
        for (int x = 0; x < other.width(); ++x) {
            blend(x + dx, y + dy, other.at(x, y), 1.0f);
        }
    }
}

std::vector<uint8_t> Raster::rgba8() const {
    std::vector<uint8_t> out;
    out.reserve(pixels.size() * 4);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const Colour& c = at(x, y);
            // Clearness is judged on the rounded byte: an alpha of 0.001 becomes 0, so that texel
            // takes its neighbours' colour too.
            uint8_t a = toByte(c.a);
            // A clear texel takes the colour of its visible neighbours, so that
            // filtering a scaled or turned picture does not pull a dark fringe
            // into its edge; far from anything it is black.
            Colour shown = a == 0 ? neighbourColour(x, y) : c;
            out.push_back(toByte(shown.r));
            out.push_back(toByte(shown.g));
            out.push_back(toByte(shown.b));
            out.push_back(a);
        }
    }
    return out;
}

// Averages the 3 x 3 block weighted by alpha, so faint neighbours count for less. The middle pixel
// adds nothing, as rgba8 asks only about texels whose alpha byte is 0. Opaque red beside
// half-clear blue gives 0.67 red and 0.33 blue.
Colour Raster::neighbourColour(int x, int y) const {
    Colour sum{0, 0, 0, 0};
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h) {
                continue;
            }
            const Colour& n = at(nx, ny);
            float weight = toByte(n.a) == 0 ? 0.0f : n.a;
            sum.r += n.r * weight;
            sum.g += n.g * weight;
            sum.b += n.b * weight;
            sum.a += weight;
        }
    }
    if (sum.a <= 0.0f) {
        return Colour{0, 0, 0, 0};
    }
    return Colour{sum.r / sum.a, sum.g / sum.a, sum.b / sum.a, 0};
}

// Drops alpha without laying the picture over a background, so it suits pictures that are opaque
// throughout.
std::vector<uint8_t> Raster::rgb8() const {
    std::vector<uint8_t> out;
    out.reserve(pixels.size() * 3);
    for (const Colour& c : pixels) {
        out.push_back(toByte(c.r));
        out.push_back(toByte(c.g));
        out.push_back(toByte(c.b));
    }
    return out;
}
