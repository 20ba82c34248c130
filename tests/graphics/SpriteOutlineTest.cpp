/*
 * Builds small RGBA pictures in memory, lets SpriteOutline::ofRgba cut a polygon around what
 * shows, and measures the result. Corners are read as s and t, fractions of the picture's width
 * and height, so s * 32 is a texel position in a picture 32 wide. The geometry helpers take
 * corners in either winding but need them in order around a convex shape. Two demands pull against
 * each other: the outline must be tight, yet hold each sample a shown texel can colour.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

#include "graphics/SpriteOutline.h"

namespace {

// A w x h RGBA picture, every texel white, alpha from shows(u, v).
template <typename Shows>
std::vector<uint8_t> picture(int w, int h, Shows shows) {
    // Everything starts at 255 and the loop rewrites alpha alone. The size_t cast comes first so
    // the product is not worked out in int.
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 255);
    for (int v = 0; v < h; ++v) {
        for (int u = 0; u < w; ++u) {
            pixels[(static_cast<size_t>(v) * w + u) * 4 + 3] = shows(u, v) ? 200 : 0;
        }
    }
    return pixels;
}

// Whether (s, t) lies inside the convex outline or on its edge.
bool inside(const SpriteOutline& o, double s, double t) {
    // Each edge votes by the sign of its cross product, and a point is outside once two votes
    // differ. In the unit square (0,0), (1,0), (1,1), (0,1) the point (2, 0.5) gets +0.5 from the
    // first edge and -1 from the second. An outline without corners gives true, so the corner
    // count needs its own check.
    int sign = 0;
    for (int i = 0; i < o.corners(); ++i) {
        const int j = (i + 1) % o.corners();
        const double cross = (o.s(j) - o.s(i)) * (t - o.t(i)) - (o.t(j) - o.t(i)) * (s - o.s(i));
        // A point on an edge's line, or an edge between two equal corners, gives no side; the
        // other edges decide.
        if (std::fabs(cross) < 1e-12) {
            continue;
        }
        const int side = cross > 0 ? 1 : -1;
        if (sign != 0 && side != sign) {
            return false;
        }
        sign = side;
    }
    return true;
}

// The shoelace sum gives twice the signed area, and fabs drops the winding. As s and t run from 0
// to 1, the area is also the share of the picture covered: the full square sums to 2 and yields 1.
double share(const SpriteOutline& o) {
    double twice = 0.0;
    for (int i = 0; i < o.corners(); ++i) {
        const int j = (i + 1) % o.corners();
        twice += o.s(i) * o.t(j) - o.s(j) * o.t(i);
    }
    return std::fabs(twice) / 2.0;
}

// Every point a linearly filtered sample of a shown texel can land on, from
// a fine grid, must lie inside: texel (u, v) reaches samples within a texel
// of its centre on either axis.
void expectEveryReachingSampleInside(const SpriteOutline& o, const std::vector<uint8_t>& pixels,
                                     int w, int h) {
    for (int v = 0; v < h; ++v) {
        for (int u = 0; u < w; ++u) {
            if (pixels[(static_cast<size_t>(v) * w + u) * 4 + 3] == 0) {
                continue;
            }
            // The centre is at 0.5, so -0.5 to 1.5 is one texel to either side. Steps of 0.25 are
            // exact in binary, so the loop does reach 1.5: nine steps an axis.
            for (double dv = -0.5; dv <= 1.5; dv += 0.25) {
                for (double du = -0.5; du <= 1.5; du += 0.25) {
                    const double s = (u + du) / w;
                    const double t = (v + dv) / h;
                    if (s < 0.0 || s > 1.0 || t < 0.0 || t > 1.0) {
                        continue;
                    }
                    // A failed assert leaves only this helper, after the first missed point; the
                    // calling test runs on.
                    ASSERT_TRUE(inside(o, s, t))
                        << "texel " << u << "," << v << " reaches " << u + du << "," << v + dv;
                }
            }
        }
    }
}

}  // namespace

TEST(SpriteOutline, KeepsTheWholePictureWhereThereIsLittleToCut) {
    const int w = 32;
    const int h = 32;
    struct Case {
        const char* name;
        bool (*shows)(int u, int v);
    };
    // Without the outer ring, texels 1 to 30 show and their samples reach from 0.5 to 31.5, so a
    // cut could gain only half a texel a side. The ball touches all four sides, which leaves just
    // the corners to cut.
    const Case cases[] = {
        {"every texel", [](int, int) { return true; }},
        {"all but the outer ring", [](int u, int v) { return u > 0 && v > 0 && u < 31 && v < 31; }},
        {"a ball filling the picture",
         [](int u, int v) {
             return (u - 15.5) * (u - 15.5) + (v - 15.5) * (v - 15.5) <= 16.0 * 16.0;
         }},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> pixels = picture(w, h, c.shows);
        EXPECT_TRUE(SpriteOutline::ofRgba(pixels.data(), w, h).whole()) << c.name;
    }
    EXPECT_TRUE(SpriteOutline().whole());
}

// No corners means nothing to draw, for null pixels as for a clear picture. A default-built
// outline is the opposite case: it is whole.
TEST(SpriteOutline, APictureWithNothingShownHasNoCorners) {
    std::vector<uint8_t> pixels = picture(16, 8, [](int, int) { return false; });
    EXPECT_EQ(SpriteOutline::ofRgba(pixels.data(), 16, 8).corners(), 0);
    EXPECT_EQ(SpriteOutline::ofRgba(nullptr, 16, 8).corners(), 0);
}

TEST(SpriteOutline, HugsWhatShowsWithATexelToSpare) {
    // One texel at (10, 5) of a 32 x 16 picture: the square from a texel
    // before it to a texel after it, cut at the corners.
    std::vector<uint8_t> one = picture(32, 16, [](int u, int v) { return u == 10 && v == 5; });
    SpriteOutline o = SpriteOutline::ofRgba(one.data(), 32, 16);
    ASSERT_GE(o.corners(), 3);
    for (int i = 0; i < o.corners(); ++i) {
        EXPECT_GE(o.s(i) * 32, 9.0);
        EXPECT_LE(o.s(i) * 32, 12.0);
        EXPECT_GE(o.t(i) * 16, 4.0);
        EXPECT_LE(o.t(i) * 16, 7.0);
    }
    expectEveryReachingSampleInside(o, one, 32, 16);

    // A puff in a 64 x 64 picture with a clear border: an octagon well
    // under the whole.
    std::vector<uint8_t> puff = picture(64, 64, [](int u, int v) {
        return (u - 31.5) * (u - 31.5) + (v - 32.5) * (v - 32.5) <= 26.0 * 26.0;
    });
    SpriteOutline p = SpriteOutline::ofRgba(puff.data(), 64, 64);
    EXPECT_EQ(p.corners(), 8);
    // An octagon around a circle of radius 27 covers about 3.314 * 729 = 2416 of 4096 texels, or
    // 0.59, so 0.7 leaves some room.
    EXPECT_LT(share(p), 0.7);
    EXPECT_FALSE(inside(p, 0.02, 0.02)) << "the corners of the picture are cut off";
    expectEveryReachingSampleInside(p, puff, 64, 64);
}

TEST(SpriteOutline, NoShownTexelIsEverLeftOutOfRandomShapes) {
    // The seed is fixed and the standard fixes the generator's sequence, so a failing round number
    // names the same shape on the next run.
    std::mt19937 random(20261214);
    for (int round = 0; round < 40; ++round) {
        const int w = 8 << (random() % 4);
        const int h = 8 << (random() % 4);
        // A few blobs of random size and place, some crossing the edges.
        struct Blob {
            double u, v, r;
        };
        std::vector<Blob> blobs;
        const int count = 1 + static_cast<int>(random() % 4);
        for (int i = 0; i < count; ++i) {
            // Centres run from -2 to w + 1 and h + 1, radii from 1 to 6. A braced list is
            // evaluated left to right, which keeps the draws in a fixed order.
            blobs.push_back({static_cast<double>(random() % (w + 4)) - 2.0,
                             static_cast<double>(random() % (h + 4)) - 2.0,
                             1.0 + static_cast<double>(random() % 6)});
        }
        std::vector<uint8_t> pixels = picture(w, h, [&](int u, int v) {
            for (const Blob& b : blobs) {
                if ((u - b.u) * (u - b.u) + (v - b.v) * (v - b.v) <= b.r * b.r) {
                    return true;
                }
            }
            return false;
        });
        SpriteOutline o = SpriteOutline::ofRgba(pixels.data(), w, h);
        bool any = false;
        for (size_t i = 3; i < pixels.size(); i += 4) {
            any = any || pixels[i] != 0;
        }
        // A blob may miss the picture: centred at -2 with radius 1 it ends at -1. If all of them
        // miss, no corners is the right answer.
        if (!any) {
            EXPECT_EQ(o.corners(), 0);
            continue;
        }
        ASSERT_GE(o.corners(), 3) << "round " << round;
        ASSERT_LE(o.corners(), SpriteOutline::MaxCorners);
        for (int i = 0; i < o.corners(); ++i) {
            EXPECT_GE(o.s(i), 0.0f);
            EXPECT_LE(o.s(i), 1.0f);
            EXPECT_GE(o.t(i), 0.0f);
            EXPECT_LE(o.t(i), 1.0f);
        }
        expectEveryReachingSampleInside(o, pixels, w, h);
    }
}
