// The marbles, the wall tile, the smoke puff and the backdrop tile.
#include <algorithm>
#include <cmath>
#include <vector>

#include "tools/Marbles.h"
#include "tools/Noise.h"
#include "tools/Pictures.h"
#include "tools/Raster.h"

namespace {

constexpr float Pi = 3.14159265358979f;

struct BallStyle {
    Colour base;
    int mark;  // 0 none, 1 triangle, 2 diamond, 3 plus, 4 ring, 5 star
};

// Colours chosen apart in hue and in lightness, so they differ on the sky
// blue and on the backdrop even for eyes that confuse some hues; the marks
// carry the difference for everyone else.
const BallStyle BallStyles[6] = {
    {{0.92f, 0.16f, 0.14f, 1}, 1},  // red: triangle
    {{0.16f, 0.30f, 0.92f, 1}, 2},  // blue: diamond
    {{0.18f, 0.74f, 0.20f, 1}, 3},  // green: plus
    {{0.45f, 0.92f, 0.94f, 1}, 4},  // light blue: ring
    {{1.00f, 0.84f, 0.10f, 1}, 5},  // yellow: star
    {{0.38f, 0.34f, 0.44f, 1}, 0},  // void: plain dark glass
};

std::vector<Point> regularShape(float cx, float cy, int corners, float outer, float inner,
                                float turn) {
    std::vector<Point> points;
    int count = inner > 0.0f ? corners * 2 : corners;
    for (int i = 0; i < count; ++i) {
        float radius = (inner > 0.0f && i % 2 == 1) ? inner : outer;
        float angle = turn + 2.0f * Pi * i / count;
        points.push_back({cx + radius * std::sin(angle), cy - radius * std::cos(angle)});
    }
    return points;
}

std::vector<Point> plusShape(float cx, float cy, float arm, float half) {
    return {{cx - half, cy - arm}, {cx + half, cy - arm}, {cx + half, cy - half},
            {cx + arm, cy - half}, {cx + arm, cy + half}, {cx + half, cy + half},
            {cx + half, cy + arm}, {cx - half, cy + arm}, {cx - half, cy + half},
            {cx - arm, cy + half}, {cx - arm, cy - half}, {cx - half, cy - half}};
}

// The mark at size s (its outer radius in pixels).
void paintMarkShape(Raster& r, int mark, float cx, float cy, float s, const Colour& c) {
    switch (mark) {
        case 1:
            r.fillPolygon(regularShape(cx, cy + s * 0.15f, 3, s * 1.1f, 0.0f, 0.0f), c);
            break;
        case 2:
            r.fillPolygon(regularShape(cx, cy, 4, s, 0.0f, 0.0f), c);
            break;
        case 3:
            r.fillPolygon(plusShape(cx, cy, s * 0.95f, s * 0.34f), c);
            break;
        case 4:
            r.strokeCircle(cx, cy, s * 0.72f, s * 0.42f, c);
            break;
        case 5:
            r.fillPolygon(regularShape(cx, cy + s * 0.05f, 5, s * 1.08f, s * 0.46f, 0.0f), c);
            break;
        default:
            break;
    }
}

void paintMark(Raster& r, int mark, const Colour& base, float k) {
    const float cx = 16.0f * k, cy = 16.5f * k, size = 7.0f * k;
    Colour edge = scaled(base, 0.28f);
    edge.a = 0.85f;
    Colour face = mix(base, Colour{1, 1, 1, 1}, 0.88f);
    face.a = 0.95f;
    paintMarkShape(r, mark, cx, cy, size + 1.3f * k, edge);
    paintMarkShape(r, mark, cx, cy, size, face);
}

float fract(float v) {
    return v - std::floor(v);
}

}  // namespace

void paintMarble(Raster& target, float cx, float cy, float radius, const Colour& base,
                 float pixel) {
    // Light from the upper left, towards the viewer.
    const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
    const float lightLength = std::sqrt(lx * lx + ly * ly + lz * lz);
    int x0 = std::max(0, static_cast<int>(cx - radius - 2));
    int x1 = std::min(target.width() - 1, static_cast<int>(cx + radius + 2));
    int y0 = std::max(0, static_cast<int>(cy - radius - 2));
    int y1 = std::min(target.height() - 1, static_cast<int>(cy + radius + 2));
    Colour rim = scaled(base, 0.3f);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            float dx = (x + 0.5f - cx) / radius, dy = (y + 0.5f - cy) / radius;
            float distance = std::sqrt(dx * dx + dy * dy);
            float coverage = edgeCoverage((distance - 1.0f) * radius);
            if (coverage <= 0.0f) {
                continue;
            }
            float inside = std::min(distance, 1.0f);
            float nx = dx / std::max(distance, 1e-6f) * inside;
            float ny = dy / std::max(distance, 1e-6f) * inside;
            float nz = std::sqrt(std::max(0.0f, 1.0f - nx * nx - ny * ny));
            float diffuse = std::max(0.0f, (nx * lx + ny * ly + nz * lz) / lightLength);
            // Half-vector towards a viewer straight in front.
            float hx = lx / lightLength, hy = ly / lightLength, hz = lz / lightLength + 1.0f;
            float hl = std::sqrt(hx * hx + hy * hy + hz * hz);
            float specular = std::pow(std::max(0.0f, (nx * hx + ny * hy + nz * hz) / hl), 40.0f);
            float bounce = std::max(0.0f, ny) * std::max(0.0f, ny) * 0.3f;
            float light = 0.32f + 0.78f * diffuse + bounce;
            Colour c{std::min(1.0f, base.r * light + specular * 0.9f),
                     std::min(1.0f, base.g * light + specular * 0.9f),
                     std::min(1.0f, base.b * light + specular * 0.9f), 1.0f};
            // A darker band along the edge keeps the outline clear.
            float edgeBand = std::clamp(
                (distance * radius - (radius - 1.6f * pixel)) / (1.2f * pixel), 0.0f, 1.0f);
            c = mix(c, Colour{rim.r, rim.g, rim.b, 1.0f}, edgeBand * 0.85f);
            target.blend(x, y, c, coverage);
        }
    }
}

Raster paintBall(int colourCode, int scale) {
    const BallStyle& style = BallStyles[std::clamp(colourCode, 0, 5)];
    const float k = static_cast<float>(scale);
    Raster r(32 * scale, 32 * scale);
    paintMarble(r, 16.0f * k, 16.0f * k, 15.2f * k, style.base, k);
    // The void marble only flies out of bursts, so it carries no mark.
    paintMark(r, style.mark, style.base, k);
    // Re-light the highlight over the mark so the ball stays round.
    r.fillCircle(11.0f * k, 9.5f * k, 3.2f * k, Colour{1, 1, 1, 0.55f});
    r.fillCircle(10.5f * k, 9.0f * k, 1.6f * k, Colour{1, 1, 1, 0.8f});
    return r;
}

void paintMarkedMarble(Raster& target, float cx, float cy, float radius, int colourCode) {
    const BallStyle& style = BallStyles[std::clamp(colourCode, 0, 5)];
    paintMarble(target, cx, cy, radius, style.base, 1.0f);
    // Below this radius a mark is only a smudge; the colour alone tells.
    const float smallestMarkedRadius = 9.0f;
    const float ballRadius = 15.2f;
    float k = radius / ballRadius;
    if (radius >= smallestMarkedRadius && style.mark != 0) {
        const float size = 7.0f * k;
        Colour edge = scaled(style.base, 0.28f);
        edge.a = 0.85f;
        Colour face = mix(style.base, Colour{1, 1, 1, 1}, 0.88f);
        face.a = 0.95f;
        float markX = cx, markY = cy + 0.5f * k;
        paintMarkShape(target, style.mark, markX, markY, size + 1.3f * k, edge);
        paintMarkShape(target, style.mark, markX, markY, size, face);
    }
    // The highlight sits where it does on the 32-pixel ball, scaled.
    target.fillCircle(cx - 5.0f * k, cy - 6.5f * k, 3.2f * k, Colour{1, 1, 1, 0.55f});
    target.fillCircle(cx - 5.5f * k, cy - 7.0f * k, 1.6f * k, Colour{1, 1, 1, 0.8f});
}

Raster paintBlock(int scale) {
    const int size = 32 * scale;
    const float k = static_cast<float>(scale);
    Raster r(size, size);
    const Colour face{0.50f, 0.47f, 0.60f, 1};
    const Colour light{0.78f, 0.76f, 0.88f, 1};
    const Colour dark{0.22f, 0.20f, 0.30f, 1};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Where the pixel's centre lies on the 32-pixel tile; whole
            // numbers at the smallest size.
            float u = (x + 0.5f) / k - 0.5f, v = (y + 0.5f) / k - 0.5f;
            // Grain of the stone: one grain a pixel of the smallest tile,
            // blended smoothly between grains on the larger ones.
            float grain =
                tiledValueNoise((x + 0.5f) / k, (y + 0.5f) / k, 4.0f, 8, 11u) * 0.6f +
                blendedLatticeNoise(std::clamp(u, 0.0f, 31.0f), std::clamp(v, 0.0f, 31.0f), 12u) *
                    0.4f;
            Colour c = scaled(face, 0.9f + 0.2f * grain);
            float fromLeft = u, fromTop = v, fromRight = 31.0f - u, fromBottom = 31.0f - v;
            float nearest = std::min(std::min(fromLeft, fromTop), std::min(fromRight, fromBottom));
            // Three bands of the smallest tile's pixels, whatever the size.
            if (nearest < 2.5f + 0.5f / k) {
                // Bevel: the top and left faces catch the light.
                bool lit = (fromTop == nearest || fromLeft == nearest) &&
                           !(fromBottom == nearest || fromRight == nearest);
                c = mix(c, lit ? light : dark, 0.75f - nearest * 0.18f);
            }
            c.a = 1.0f;
            r.at(x, y) = c;
        }
    }
    // A carved groove inside the bevel, one pixel of the smallest tile wide.
    for (int i = 6; i <= 25; ++i) {
        for (int a = 0; a < scale; ++a) {
            for (int b = 0; b < scale; ++b) {
                int along = i * scale + a;
                r.blend(along, 6 * scale + b, dark, 0.35f);
                r.blend(6 * scale + b, along, dark, 0.35f);
                r.blend(along, 25 * scale + b, light, 0.3f);
                r.blend(25 * scale + b, along, light, 0.3f);
            }
        }
    }
    return r;
}

// 32 pixels like the balls: the game lets a puff swell to 6 to 8.5 times its
// size, so a larger picture would wash over the whole view (and cost a
// software renderer dearly).
Raster paintSmoke(int scale) {
    const int size = 32;
    const float centre = size / 2.0f;
    const float k = static_cast<float>(scale);
    Raster r(size * scale, size * scale);
    for (int y = 0; y < size * scale; ++y) {
        for (int x = 0; x < size * scale; ++x) {
            // The pixel's centre on the 32-pixel puff.
            float px = (x + 0.5f) / k, py = (y + 0.5f) / k;
            float dx = (px - centre) / (centre - 1.0f);
            float dy = (py - centre) / (centre - 1.0f);
            float distance = std::sqrt(dx * dx + dy * dy);
            float billow = tiledValueNoise(px, py, 4.0f, 8, 21u) * 0.6f +
                           tiledValueNoise(px, py, 2.0f, 16, 22u) * 0.4f;
            // The edge wanders with the billows; nothing reaches the border.
            float reach = 0.7f + 0.3f * billow;
            float t = std::clamp(1.0f - distance / reach, 0.0f, 1.0f);
            float alpha = t * t * (3.0f - 2.0f * t) * (0.55f + 0.45f * billow);
            float shade = 0.85f + 0.15f * billow;
            r.at(x, y) = Colour{shade, shade * 0.97f, shade * 0.94f, std::min(alpha, 0.9f)};
        }
    }
    return r;
}

Raster paintBackdrop(int scale) {
    const int size = 128;
    const float k = static_cast<float>(scale);
    Raster r(size * scale, size * scale);
    const Colour base{0.74f, 0.82f, 0.93f, 1};
    const Colour band{0.68f, 0.77f, 0.90f, 1};
    const Colour spot{0.84f, 0.89f, 0.97f, 1};
    for (int y = 0; y < size * scale; ++y) {
        for (int x = 0; x < size * scale; ++x) {
            // Diagonal quilting, two diamonds across a 64-pixel step, so the
            // pattern repeats every 128 pixels with no seam. Positions are
            // on the 128-pixel tile; the groove's soft edge is one pixel of
            // this size.
            float px = (x + 0.5f) / k, py = (y + 0.5f) / k;
            float u = fract((px + py) / 64.0f + 0.5f), v = fract((px - py) / 64.0f + 0.5f);
            float seam = std::min(std::min(u, 1.0f - u), std::min(v, 1.0f - v)) * 64.0f;
            float groove = std::clamp((0.5f + k) - seam * k, 0.0f, 1.0f);
            float cloud = tiledValueNoise(px, py, 16.0f, 8, 31u);
            Colour c = mix(base, band, 0.35f + 0.5f * cloud);
            c = mix(c, band, groove * 0.7f);
            c.a = 1.0f;
            r.at(x, y) = c;
        }
    }
    // Soft marbles in the middle of each diamond, painted with their wrapped
    // copies so the tile's edges meet.
    const Point centres[] = {{0.0f, 0.0f},  {64.0f, 0.0f},  {32.0f, 32.0f}, {96.0f, 32.0f},
                             {0.0f, 64.0f}, {64.0f, 64.0f}, {32.0f, 96.0f}, {96.0f, 96.0f}};
    for (int i = 0; i < 8; ++i) {
        for (int wy = -1; wy <= 1; ++wy) {
            for (int wx = -1; wx <= 1; ++wx) {
                float cx = (centres[i].x + wx * size) * k, cy = (centres[i].y + wy * size) * k;
                r.fillCircle(cx, cy, 9.0f * k, Colour{spot.r, spot.g, spot.b, 0.55f});
                r.strokeCircle(cx, cy, 9.0f * k, 1.2f * k, Colour{band.r, band.g, band.b, 0.8f});
                r.fillCircle(cx - 3.0f * k, cy - 3.5f * k, 2.5f * k,
                             Colour{0.95f, 0.97f, 1.0f, 0.7f});
            }
        }
    }
    return r;
}
