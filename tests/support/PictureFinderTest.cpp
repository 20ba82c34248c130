// The screenshot checks that the end-to-end tests rest on: a check that
// passed on a wrong screen would let a broken game through.
#include "tests/support/PictureFinder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/support/RgbaPicture.h"

namespace {

RgbaPicture flat(int width, int height, std::vector<uint8_t> colour) {
    RgbaPicture picture;
    picture.width = width;
    picture.height = height;
    for (int i = 0; i < width * height; ++i) {
        picture.rgba.insert(picture.rgba.end(), colour.begin(), colour.end());
    }
    return picture;
}

// 32 x 32 with colours that change steeply from pixel to pixel, so any shift
// moves every probe onto another colour.
RgbaPicture detailedPicture() {
    RgbaPicture picture = flat(32, 32, {0, 0, 0, 255});
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = picture.rgba.data() + (y * 32 + x) * 4;
            p[0] = static_cast<uint8_t>(x * 40 % 256);
            p[1] = static_cast<uint8_t>(y * 40 % 256);
            p[2] = static_cast<uint8_t>((x + y) * 24 % 256);
        }
    }
    return picture;
}

// Draws picture centred at (cx, cy) as the game does: blended by its alpha.
void paste(RgbaPicture* screen, const RgbaPicture& picture, int cx, int cy) {
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            int sx = cx - picture.width / 2 + x, sy = cy - picture.height / 2 + y;
            if (!screen->contains(sx, sy)) {
                continue;
            }
            const uint8_t* p = picture.at(x, y);
            uint8_t* s = screen->rgba.data() + (sy * screen->width + sx) * 4;
            for (int c = 0; c < 3; ++c) {
                s[c] = static_cast<uint8_t>((p[c] * p[3] + s[c] * (255 - p[3])) / 255);
            }
        }
    }
}

RgbaPicture sky() {
    return flat(288, 416, {128, 230, 255, 255});
}

TEST(PictureFinderTest, ShowsAPictureOnlyWhereItIsDrawn) {
    RgbaPicture screen = sky();
    RgbaPicture picture = detailedPicture();
    paste(&screen, picture, 100, 200);

    struct Case {
        int cx, cy;
        bool shown;
    } cases[] = {
        {100, 200, true},  {101, 200, false}, {99, 200, false}, {100, 201, false},
        {100, 199, false}, {132, 200, false}, {10, 10, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(showsPicture(screen, picture, c.cx, c.cy), c.shown) << c.cx << ", " << c.cy;
    }
}

TEST(PictureFinderTest, AllowsTheRoundingOfA565WindowButNotAnotherColour) {
    RgbaPicture picture = flat(32, 32, {200, 100, 50, 255});
    struct Case {
        std::vector<uint8_t> drawn;
        bool shown;
    } cases[] = {
        {{200, 100, 50, 255}, true},
        {{204, 102, 48, 255}, true},  // 5-6-5 rounds by up to 4 and 2
        {{220, 100, 50, 255}, false},
        {{200, 100, 70, 255}, false},
    };
    for (const Case& c : cases) {
        RgbaPicture screen = flat(64, 64, c.drawn);
        EXPECT_EQ(showsPicture(screen, picture, 32, 32), c.shown) << int(c.drawn[0]);
    }
}

TEST(PictureFinderTest, NeedsEnoughOpaquePointsAndTheWholePictureOnScreen) {
    RgbaPicture clear = flat(32, 32, {128, 230, 255, 0});
    EXPECT_FALSE(showsPicture(sky(), clear, 100, 100)) << "a transparent picture matches anything";

    RgbaPicture screen = sky();
    RgbaPicture picture = detailedPicture();
    paste(&screen, picture, 4, 100);
    ProbeReport report;
    EXPECT_FALSE(showsPicture(screen, picture, 4, 100, &report));
    EXPECT_GT(report.mismatched, 0);
    EXPECT_FALSE(report.details.empty());
}

TEST(PictureFinderTest, FindsEveryPlaceAPictureIsDrawn) {
    RgbaPicture screen = sky();
    RgbaPicture picture = detailedPicture();
    paste(&screen, picture, 50, 60);
    paste(&screen, picture, 200, 300);
    std::vector<Point> found = findPicture(screen, picture);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].x, 50);
    EXPECT_EQ(found[0].y, 60);
    EXPECT_EQ(found[1].x, 200);
    EXPECT_EQ(found[1].y, 300);
}

// 60 x 60 in 4 x 4 blocks, each differing from its neighbours across in blue
// and from those above and below in green, with a transparent corner block:
// flat places to probe, and a shift of three of the picture's pixels, or a
// scale a fifth off, moves probes onto another block.
RgbaPicture blockPicture() {
    RgbaPicture picture = flat(60, 60, {0, 0, 0, 255});
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) {
            int bx = x / 4, by = y / 4;
            uint8_t* p = picture.rgba.data() + (y * 60 + x) * 4;
            p[0] = static_cast<uint8_t>((bx * 7 + by * 3) * 4);
            p[1] = static_cast<uint8_t>(by % 2 ? 200 : 40);
            p[2] = static_cast<uint8_t>(bx % 2 ? 220 : 20);
            p[3] = (bx == 0 && by == 0) ? 0 : 255;
        }
    }
    return picture;
}

// Draws picture magnified scale times centred at (cx, cy), sampling it at each
// screen pixel's centre as OpenGL does: nearest, or linear between the four
// nearest pixels (edges clamped), then blended by alpha.
void pasteScaled(RgbaPicture* screen, const RgbaPicture& picture, double cx, double cy,
                 double scale, bool linear) {
    double left = cx - picture.width * scale / 2.0, top = cy - picture.height * scale / 2.0;
    auto texel = [&](int x, int y) {
        x = std::min(std::max(x, 0), picture.width - 1);
        y = std::min(std::max(y, 0), picture.height - 1);
        return picture.at(x, y);
    };
    for (int sy = 0; sy < screen->height; ++sy) {
        for (int sx = 0; sx < screen->width; ++sx) {
            double u = (sx + 0.5 - left) / scale, v = (sy + 0.5 - top) / scale;
            if (u < 0 || v < 0 || u >= picture.width || v >= picture.height) {
                continue;
            }
            double sample[4] = {0, 0, 0, 0};
            if (linear) {
                int x0 = static_cast<int>(std::floor(u - 0.5));
                int y0 = static_cast<int>(std::floor(v - 0.5));
                double fx = u - 0.5 - x0, fy = v - 0.5 - y0;
                for (int c = 0; c < 4; ++c) {
                    sample[c] =
                        (texel(x0, y0)[c] * (1 - fx) + texel(x0 + 1, y0)[c] * fx) * (1 - fy) +
                        (texel(x0, y0 + 1)[c] * (1 - fx) + texel(x0 + 1, y0 + 1)[c] * fx) * fy;
                }
            } else {
                const uint8_t* p = texel(static_cast<int>(u), static_cast<int>(v));
                for (int c = 0; c < 4; ++c) {
                    sample[c] = p[c];
                }
            }
            uint8_t* s = screen->rgba.data() + (sy * screen->width + sx) * 4;
            double a = sample[3] / 255.0;
            for (int c = 0; c < 3; ++c) {
                s[c] = static_cast<uint8_t>(std::lround(sample[c] * a + s[c] * (1 - a)));
            }
        }
    }
}

// The check behind the big-screen test: a picture magnified by a whole or a
// broken scale, or drawn a little smaller (a larger picture set on a view
// between two whole scales), with either filter, is found where it is drawn
// and at that scale only.
TEST(PictureFinderTest, ShowsAMagnifiedPictureOnlyAtItsPlaceAndScale) {
    const RgbaPicture picture = blockPicture();
    struct Drawn {
        double scale;
        bool linear;
    } drawings[] = {{1.0, false},   {2.0, false}, {2.0, true},    {3.0, true},    {2.596, true},
                    {2.596, false}, {4.0, false}, {0.8654, true}, {0.8654, false}};
    for (const Drawn& d : drawings) {
        SCOPED_TRACE(testing::Message() << "scale " << d.scale << (d.linear ? " linear" : ""));
        RgbaPicture screen = sky();
        const double cx = 150.3, cy = 201.7;
        pasteScaled(&screen, picture, cx, cy, d.scale, d.linear);
        ProbeReport report;
        EXPECT_TRUE(showsPictureScaled(screen, picture, cx, cy, d.scale, &report));
        EXPECT_GE(report.matched, 6);
        struct Elsewhere {
            double cx, cy, scale;
        } wrong[] = {
            {cx + 3.0 * d.scale, cy, d.scale}, {cx - 3.0 * d.scale, cy, d.scale},
            {cx, cy + 3.0 * d.scale, d.scale}, {cx, cy - 3.0 * d.scale, d.scale},
            {cx, cy, d.scale * 1.2},           {cx, cy, d.scale + 1.0},
            {cx + 120.0, cy, d.scale},
        };
        for (const Elsewhere& w : wrong) {
            EXPECT_FALSE(showsPictureScaled(screen, picture, w.cx, w.cy, w.scale))
                << w.cx << ", " << w.cy << " at " << w.scale;
        }
    }
    // Nothing drawn is never shown.
    EXPECT_FALSE(showsPictureScaled(sky(), picture, 150, 200, 2.0));
}

// A picture whose colours change at every pixel: each filter's mix is what a
// probe must find, and a shift by a single pixel of the picture shows.
TEST(PictureFinderTest, FindsAMagnifiedBusyPictureToThePixel) {
    const RgbaPicture busy = detailedPicture();
    for (bool linear : {false, true}) {
        for (double scale : {0.8654, 2.0, 2.596, 3.0}) {
            SCOPED_TRACE(testing::Message() << scale << (linear ? " linear" : " nearest"));
            RgbaPicture screen = sky();
            pasteScaled(&screen, busy, 140.0, 210.0, scale, linear);
            EXPECT_TRUE(showsPictureScaled(screen, busy, 140.0, 210.0, scale));
            EXPECT_FALSE(showsPictureScaled(screen, busy, 140.0 + scale, 210.0, scale));
            EXPECT_FALSE(showsPictureScaled(screen, busy, 140.0, 210.0 - scale, scale));
        }
    }
}

// The real ball pictures, painted into a well the way the game places them.
class WellReaderTest : public testing::Test {
protected:
    void SetUp() override {
        const char* names[] = {"redball",       "blueball",   "greenball",
                               "lightblueball", "yellowball", "voidball"};
        for (const char* name : names) {
            RgbaPicture ball;
            std::string path = std::string(TRIMARBLE_DATA_DIR) + "/images/" + name + ".png";
            ASSERT_TRUE(readRgbaPng(path, &ball)) << path;
            balls.push_back(ball);
        }
    }

    // Rows top first; a letter puts that ball's left half in the column.
    RgbaPicture paint(const std::vector<std::string>& rows, const std::string& next) {
        RgbaPicture screen = sky();
        for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
            for (int column = 0; column < static_cast<int>(rows[row].size()); ++column) {
                if (const RgbaPicture* ball = ballFor(rows[row][column])) {
                    Point centre = WellReader::ballCentre(screen, column, row);
                    paste(&screen, *ball, centre.x, centre.y);
                }
            }
        }
        // The next pair sits above the well at window (126, 16) and (158, 16).
        if (const RgbaPicture* ball = ballFor(next[0])) {
            paste(&screen, *ball, 126, 16);
        }
        if (const RgbaPicture* ball = ballFor(next[1])) {
            paste(&screen, *ball, 158, 16);
        }
        return screen;
    }

    const RgbaPicture* ballFor(char letter) const {
        size_t at = std::string(Letters).find(letter);
        return at == std::string::npos ? nullptr : &balls[at];
    }

    static constexpr const char* Letters = "rbglyv";
    std::vector<RgbaPicture> balls;
};

TEST_F(WellReaderTest, ReadsBackTheWellAsPainted) {
    const std::vector<std::vector<std::string>> wells = {
        {".............", ".............", ".............", ".............", ".............",
         "....r.b......", ".............", ".............", ".............", ".............",
         "............."},
        {".....l.y.....", ".............", ".............", ".............", ".............",
         ".............", ".............", ".............", "...g.........", "..b.r.g......",
         "r.y.l.v.b.g.r"},
        {".............", ".............", ".............", ".............", ".............",
         ".............", ".............", ".............", ".............", ".............",
         "............."},
    };
    const std::string nexts[] = {"gy", "rr", ".."};
    for (size_t i = 0; i < wells.size(); ++i) {
        RgbaPicture screen = paint(wells[i], nexts[i]);
        WellReader reader(balls, Letters);
        EXPECT_EQ(reader.read(screen), wells[i]) << "well " << i;
        EXPECT_EQ(reader.readNextPair(screen), nexts[i]) << "well " << i;
    }
}

TEST_F(WellReaderTest, BallCentresFollowTheWellsGeometry) {
    RgbaPicture screen = sky();
    struct Case {
        int column, row, x, y;
    } cases[] = {{0, 0, 46, 48}, {5, 0, 126, 48}, {12, 10, 238, 368}, {4, 10, 110, 368}};
    for (const Case& c : cases) {
        Point centre = WellReader::ballCentre(screen, c.column, c.row);
        EXPECT_EQ(centre.x, c.x) << c.column << "," << c.row;
        EXPECT_EQ(centre.y, c.y) << c.column << "," << c.row;
    }
}

}  // namespace
