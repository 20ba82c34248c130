// The larger picture sets show the same pictures as the smallest: each
// picture of data/images/Nx, averaged down over N x N blocks, must look like
// the one of data/images, and the check must tell a wrong picture or one
// shifted by a pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/tools/PngFile.h"

namespace {

const char* const Names[] = {"redball",    "blueball",   "greenball", "lightblueball",
                             "yellowball", "voidball",   "block",     "smog",
                             "bg",         "0",          "1",         "2",
                             "3",          "4",          "5",         "6",
                             "7",          "8",          "9",         "gamestart",
                             "exit",       "gameover",   "paused",    "title",
                             "next",       "pressspace", "titlekeys", "keycard",
                             "font",       "bigfont"};

std::string imagePath(const std::string& name, int scale) {
    std::string folder = std::string(TRIMARBLE_DATA_DIR) + "/images/";
    if (scale > 1) {
        folder += std::to_string(scale) + "x/";
    }
    return folder + name + ".png";
}

// How far apart two pictures are, on colour premultiplied by alpha (0 to
// 255 a channel, alpha counted as a channel): a clear texel's colour shows
// nowhere, so it does not count.
struct Likeness {
    double meanDifference = 0.0;  // mean over every pixel and channel
    // The largest difference of any channel averaged over a square of 2 x 2
    // pixels: one pixel alone may flip (the title's alpha is all or
    // nothing), a stroke out of place may not.
    double worstDifference = 0.0;
};

// The premultiplied channel c (alpha for c == 3) of the small picture's
// pixel (x, y), from the large picture averaged over its scale x scale block.
// Pixels past the edge count as clear.
double averagedChannel(const PngFile& large, int scale, int x, int y, int c) {
    double sum = 0.0;
    for (int dy = 0; dy < scale; ++dy) {
        for (int dx = 0; dx < scale; ++dx) {
            int lx = x * scale + dx, ly = y * scale + dy;
            if (lx < 0 || ly < 0 || lx >= large.width || ly >= large.height) {
                continue;
            }
            double a = large.alpha(lx, ly);
            sum += c == 3 ? a : large.pixel(lx, ly)[c] * a / 255.0;
        }
    }
    return sum / (scale * scale);
}

// The large picture averaged down and moved shiftX small pixels to the
// right, against the small picture.
Likeness compare(const PngFile& small, const PngFile& large, int scale, int shiftX) {
    Likeness result;
    const int w = small.width, h = small.height;
    std::vector<double> differences(static_cast<size_t>(w * h * 4));
    double total = 0.0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            double a = small.alpha(x, y);
            for (int c = 0; c < 4; ++c) {
                double expected = c == 3 ? a : small.pixel(x, y)[c] * a / 255.0;
                double got = averagedChannel(large, scale, x - shiftX, y, c);
                double d = std::fabs(expected - got);
                total += d;
                differences[static_cast<size_t>((y * w + x) * 4 + c)] = d;
            }
        }
    }
    auto at = [&](int x, int y, int c) {
        return differences[static_cast<size_t>((y * w + x) * 4 + c)];
    };
    for (int y = 0; y + 1 < h; ++y) {
        for (int x = 0; x + 1 < w; ++x) {
            for (int c = 0; c < 4; ++c) {
                double square =
                    (at(x, y, c) + at(x + 1, y, c) + at(x, y + 1, c) + at(x + 1, y + 1, c)) / 4.0;
                result.worstDifference = std::max(result.worstDifference, square);
            }
        }
    }
    result.meanDifference = total / (4.0 * w * h);
    return result;
}

// The tolerance, on 0..255 a channel. The mean stays small: shapes, colours
// and shading agree. Single places may differ more, since lettering is
// rendered afresh at every size and a small letter's one-pixel outline
// averages differently from a wider one; the worst square's bound excludes
// a stroke, a mark or a highlight missing or moved.
constexpr double MeanTolerance = 9.0;
constexpr double WorstTolerance = 170.0;

bool alike(const Likeness& l) {
    return l.meanDifference <= MeanTolerance && l.worstDifference <= WorstTolerance;
}

// The title is drawn without blending, so its alpha is all or nothing and
// its outline's contour may move by a whole pixel between sizes: only the
// mean binds it.
bool alikeAllOrNothing(const Likeness& l) {
    return l.meanDifference <= MeanTolerance;
}

}  // namespace

TEST(PictureSets, EveryLargerPictureAveragesDownToTheSmallestOne) {
    for (const char* name : Names) {
        PngFile small(imagePath(name, 1));
        ASSERT_TRUE(small.loaded) << name;
        for (int scale = 2; scale <= 4; ++scale) {
            SCOPED_TRACE(std::string(name) + " at " + std::to_string(scale) + "x");
            PngFile large(imagePath(name, scale));
            ASSERT_TRUE(large.loaded);
            ASSERT_EQ(large.width, small.width * scale);
            ASSERT_EQ(large.height, small.height * scale);
            EXPECT_EQ(large.colourType, small.colourType);
            Likeness l = compare(small, large, scale, 0);
            bool allOrNothing = std::string(name) == "title";
            EXPECT_TRUE(allOrNothing ? alikeAllOrNothing(l) : alike(l))
                << "mean " << l.meanDifference << ", worst " << l.worstDifference;
        }
    }
}

TEST(PictureSets, TheCheckTellsAWrongOrShiftedPicture) {
    struct WrongPair {
        const char* small;
        const char* large;
        int scale;
        int shiftX;
    };
    const WrongPair cases[] = {
        {"redball", "blueball", 2, 0},      {"3", "8", 3, 0},
        {"gamestart", "exit", 2, 0},        {"paused", "gameover", 4, 0},
        {"redball", "redball", 2, 1},       {"gameover", "gameover", 2, 1},
        {"titlekeys", "titlekeys", 3, 1},   {"keycard", "keycard", 4, 1},
        {"block", "block", 2, 1},           {"next", "next", 2, 1},
        {"pressspace", "pressspace", 3, 1}, {"title", "gameover", 2, 0},
    };
    for (const WrongPair& c : cases) {
        SCOPED_TRACE(std::string(c.small) + " against " + c.large + " at " +
                     std::to_string(c.scale) + "x shifted " + std::to_string(c.shiftX));
        PngFile small(imagePath(c.small, 1));
        PngFile large(imagePath(c.large, c.scale));
        ASSERT_TRUE(small.loaded);
        ASSERT_TRUE(large.loaded);
        Likeness l = compare(small, large, c.scale, c.shiftX);
        EXPECT_FALSE(alike(l)) << "mean " << l.meanDifference << ", worst " << l.worstDifference;
    }
}
