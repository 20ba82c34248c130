// What the game needs of each picture: its size and kind, and that it reads
// well where and how the game draws it.
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/tools/PngFile.h"

namespace {

// Scale 1 has no folder of its own: "bg" gives images/bg.png at 1 and images/3x/bg.png at 3.
std::string imagePath(const std::string& name, int scale = 1) {
    std::string folder = std::string(TRIMARBLE_DATA_DIR) + "/images/";
    if (scale > 1) {
        folder += std::to_string(scale) + "x/";
    }
    return folder + name + ".png";
}

// Width and height are those of the smallest set; the size test multiplies them by the scale, so a
// 256 x 128 entry must be 768 x 384 at 3x. The alpha flag picks between RGBA and plain RGB.
struct PictureCase {
    const char* name;
    int width;
    int height;
    bool alpha;
};

// Power-of-two sizes, so the game uploads them without rescaling.
const PictureCase PictureCases[] = {
    {"block", 32, 32, true},
    {"redball", 32, 32, true},
    {"blueball", 32, 32, true},
    {"greenball", 32, 32, true},
    {"lightblueball", 32, 32, true},
    {"yellowball", 32, 32, true},
    {"voidball", 32, 32, true},
    {"smog", 32, 32, true},
    {"gameover", 256, 64, true},
    {"title", 256, 128, true},
    {"gamestart", 256, 32, true},
    {"exit", 256, 32, true},
    {"bg", 128, 128, false},
    {"0", 32, 32, true},
    {"1", 32, 32, true},
    {"2", 32, 32, true},
    {"3", 32, 32, true},
    {"4", 32, 32, true},
    {"5", 32, 32, true},
    {"6", 32, 32, true},
    {"7", 32, 32, true},
    {"8", 32, 32, true},
    {"9", 32, 32, true},
    {"paused", 256, 64, true},
    {"next", 64, 16, true},
    {"pressspace", 256, 32, true},
    {"titlekeys", 256, 32, true},
    {"keycard", 256, 256, true},
    {"font", 256, 128, true},
    {"bigfont", 256, 256, true},
};

// The colour and mark tests fill their vectors in this order, so an index into those also names
// the ball in a failure message. The voidball is left out: it is held to the round shape and dark
// rim, not to a colour or mark of its own.
const char* const PlayBalls[5] = {"redball", "blueball", "greenball", "lightblueball",
                                  "yellowball"};

// Channels run from 0 to 255, as the samples are stored, not from 0 to 1.
struct Rgb {
    double r, g, b;
};
// Comes to (127.5, 229.5, 255), with a luminance of about 0.79.
const Rgb SkyBlue{0.5 * 255, 0.9 * 255, 1.0 * 255};

// Straight-line distance in RGB space, from 0 for equal colours to about 442 between black and
// white.
double distance(const Rgb& a, const Rgb& b) {
    return std::sqrt((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) +
                     (a.b - b.b) * (a.b - b.b));
}

// The weights add up to 1, so the result runs from 0 for black to 1 for white.
double luminance(const Rgb& c) {
    return (0.299 * c.r + 0.587 * c.g + 0.114 * c.b) / 255.0;
}

// Ignores alpha, so a clear pixel still gives its stored colour; callers that care must test alpha
// first. The coordinates are not checked and must lie inside a loaded picture.
Rgb rgbAt(const PngFile& png, int x, int y) {
    const uint8_t* p = png.pixel(x, y);
    return {static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2])};
}

// Half-clear edge pixels are left out, as their stored colour is not what shows on the screen. A
// picture without an alpha channel reports 255 everywhere, so the whole backdrop counts. With no
// opaque pixel the result is black rather than a division by zero.
Rgb meanOpaqueColour(const PngFile& png) {
    Rgb sum{0, 0, 0};
    int count = 0;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            if (png.alpha(x, y) == 255) {
                Rgb c = rgbAt(png, x, y);
                sum = {sum.r + c.r, sum.g + c.g, sum.b + c.b};
                ++count;
            }
        }
    }
    return count ? Rgb{sum.r / count, sum.g / count, sum.b / count} : sum;
}

// Where the ball's inner mark is: bright pixels near the centre, away from
// the highlight, which all balls share.
std::vector<bool> markShape(const PngFile& png) {
    std::vector<bool> shape;
    // Covers 18 x 18 pixels in a fixed order, so each ball gives 324 entries and the same index
    // means the same place in two shapes.
    for (int y = 8; y < 26; ++y) {
        for (int x = 7; x < 25; ++x) {
            // Adding 0.5 measures from the pixel's middle. Pixel (16, 16) lies 0.5 from the centre
            // and may count, while the window's corner (7, 8) lies about 11.7 away and never does,
            // however bright.
            double d = std::hypot(x + 0.5 - 16.0, y + 0.5 - 16.5);
            shape.push_back(d < 9.5 && luminance(rgbAt(png, x, y)) > 0.8);
        }
    }
    return shape;
}

// Walks the length of a, so b must be at least as long; shapes from markShape have equal lengths.
int differingCount(const std::vector<bool>& a, const std::vector<bool>& b) {
    int count = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        count += a[i] != b[i] ? 1 : 0;
    }
    return count;
}

}  // namespace

TEST(PictureFiles, EveryPictureHasTheSizeAndKindTheGameExpectsInEverySet) {
    for (const PictureCase& c : PictureCases) {
        for (int scale = 1; scale <= 4; ++scale) {
            SCOPED_TRACE(std::string(c.name) + " at " + std::to_string(scale) + "x");
            PngFile png(imagePath(c.name, scale));
            // A picture that fails to load ends the whole test here, since its zero size and empty
            // samples would only add misleading failures.
            ASSERT_TRUE(png.loaded);
            EXPECT_EQ(png.width, c.width * scale);
            EXPECT_EQ(png.height, c.height * scale);
            EXPECT_EQ(png.bitDepth, 8);
            EXPECT_EQ(png.colourType, c.alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB);
            EXPECT_FALSE(png.interlaced);
            EXPECT_FALSE(png.hasGamma) << "a gAMA chunk would shift the colours as loaded";
        }
    }
}

TEST(PictureFiles, BallsAreRoundWithClearCornersAndADarkRim) {
    for (const char* name :
         {"redball", "blueball", "greenball", "lightblueball", "yellowball", "voidball"}) {
        SCOPED_TRACE(name);
        PngFile png(imagePath(name));
        ASSERT_TRUE(png.loaded);
        // 0 and 31 are the first and last pixel of a 32-pixel side, so the two passes reach all
        // four corners.
        for (int corner : {0, 31}) {
            EXPECT_EQ(png.alpha(corner, 0), 0);
            EXPECT_EQ(png.alpha(corner, 31), 0);
        }
        EXPECT_EQ(png.alpha(16, 16), 255);
        // The rim stands out against the sky-blue clear colour.
        for (const auto& at : {std::pair<int, int>{16, 1}, {1, 16}, {30, 16}, {16, 30}}) {
            // Only a fully opaque rim pixel shows its stored colour unmixed, so this must hold
            // before the luminance below means anything. That limit is about 0.79 - 0.3 = 0.49.
            ASSERT_EQ(png.alpha(at.first, at.second), 255);
            EXPECT_LT(luminance(rgbAt(png, at.first, at.second)), luminance(SkyBlue) - 0.3);
        }
    }
}

TEST(PictureFiles, BallColoursDifferFromEachOtherTheSkyAndTheBackdrop) {
    PngFile backdrop(imagePath("bg"));
    ASSERT_TRUE(backdrop.loaded);
    Rgb backdropColour = meanOpaqueColour(backdrop);
    std::vector<Rgb> colours;
    for (const char* name : PlayBalls) {
        PngFile png(imagePath(name));
        ASSERT_TRUE(png.loaded);
        colours.push_back(meanOpaqueColour(png));
        EXPECT_GT(distance(colours.back(), SkyBlue), 60.0) << name;
        EXPECT_GT(distance(colours.back(), backdropColour), 60.0) << name;
    }
    // Starting j after i compares each of the ten pairs once and no ball with itself.
    for (size_t i = 0; i < colours.size(); ++i) {
        for (size_t j = i + 1; j < colours.size(); ++j) {
            EXPECT_GT(distance(colours[i], colours[j]), 70.0)
                << PlayBalls[i] << " and " << PlayBalls[j];
        }
    }
}

TEST(PictureFiles, EachBallColourCarriesAMarkOfItsOwnShape) {
    std::vector<std::vector<bool>> shapes;
    for (const char* name : PlayBalls) {
        PngFile png(imagePath(name));
        ASSERT_TRUE(png.loaded);
        shapes.push_back(markShape(png));
        int marked = static_cast<int>(std::count(shapes.back().begin(), shapes.back().end(), true));
        // Checked apart from the comparison below, because a ball with an empty shape could still
        // differ enough from the others through their marks alone.
        EXPECT_GT(marked, 20) << name << " has no visible mark";
    }
    for (size_t i = 0; i < shapes.size(); ++i) {
        for (size_t j = i + 1; j < shapes.size(); ++j) {
            // Counts places that are bright in just one of the two balls, so marks of equal area
            // still differ when they cover different pixels.
            EXPECT_GE(differingCount(shapes[i], shapes[j]), 20)
                << PlayBalls[i] << " and " << PlayBalls[j] << " carry the same mark";
        }
    }
}

TEST(PictureFiles, TitleIsEitherShownOrClearSinceItIsDrawnWithoutBlending) {
    PngFile png(imagePath("title"));
    ASSERT_TRUE(png.loaded);
    int shown = 0;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            int a = png.alpha(x, y);
            ASSERT_TRUE(a == 0 || a == 255) << "alpha " << a << " at " << x << "," << y;
            shown += a == 255 ? 1 : 0;
        }
    }
    // Guards against a blank title, which would pass the loop above: of 256 x 128 = 32768 pixels,
    // more than 6553 must show.
    EXPECT_GT(shown, png.width * png.height / 5);
}

TEST(PictureFiles, BackdropTileMeetsItselfWithoutASeamInEverySet) {
    for (int scale = 1; scale <= 4; ++scale) {
        SCOPED_TRACE(std::to_string(scale) + "x");
        PngFile png(imagePath("bg", scale));
        ASSERT_TRUE(png.loaded);
        // The colour change between two pixels, summed over the three channels: 0 for equal
        // colours, 765 from black to white.
        auto step = [&png](int x0, int y0, int x1, int y1) {
            Rgb a = rgbAt(png, x0, y0), b = rgbAt(png, x1, y1);
            return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b);
        };
        // The tile is taken to be square, so the one length serves for both rows and columns.
        const int n = png.width;
        double inner = 0.0, acrossColumns = 0.0, acrossRows = 0.0;
        for (int i = 0; i < n; ++i) {
            // When the tile repeats, its last column lies beside its first and its last row above
            // its first, so these are the pairs that meet at a seam.
            acrossColumns += step(n - 1, i, 0, i);
            acrossRows += step(i, n - 1, i, 0);
            for (int k = 0; k + 1 < n; ++k) {
                inner += step(k, i, k + 1, i) + step(i, k, i, k + 1);
            }
        }
        // Each direction has n * (n - 1) neighbouring pairs, 32512 in all for n = 128. This
        // average is the picture's own roughness, which the seam is measured against. The extra
        // 1.0 below keeps a nearly flat tile, whose average is close to 0, from failing over a
        // rounding step.
        double innerAverage = inner / (2.0 * n * (n - 1));
        EXPECT_LE(acrossColumns / n, 2.0 * innerAverage + 1.0);
        EXPECT_LE(acrossRows / n, 2.0 * innerAverage + 1.0);
    }
}

TEST(PictureFiles, KeyCardIsOpaqueAndDarkInsideALightRimWithClearCorners) {
    for (int scale = 1; scale <= 4; ++scale) {
        SCOPED_TRACE(std::to_string(scale) + "x");
        PngFile png(imagePath("keycard", scale));
        ASSERT_TRUE(png.loaded);
        const int n = png.width;
        for (const auto& corner :
             {std::pair<int, int>{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}}) {
            EXPECT_EQ(png.alpha(corner.first, corner.second), 0);
        }
        int opaque = 0, dark = 0, light = 0;
        for (int y = 0; y < n; ++y) {
            for (int x = 0; x < n; ++x) {
                opaque += png.alpha(x, y) == 255 ? 1 : 0;
                // Read whatever the alpha, so the few clear corner pixels are counted by their
                // stored colour too.
                double l = luminance(rgbAt(png, x, y));
                dark += l < 0.2 ? 1 : 0;
                light += l > 0.6 ? 1 : 0;
            }
        }
        // Multiplying before dividing keeps the whole-number share exact enough: at 1x more than
        // 64225 of 65536 pixels must be opaque.
        EXPECT_GT(opaque, n * n * 98 / 100) << "only the rounded corners are clear";
        EXPECT_GT(dark, n * n / 2) << "a dark card";
        EXPECT_GT(light, n * n / 20) << "a light rim and light letters";
        // The rim, halfway down each side.
        EXPECT_GT(luminance(rgbAt(png, scale, n / 2)), 0.6);
        // One small-set pixel in from the edge, whatever the set: x is 254 at 1x and 1019 at 4x.
        EXPECT_GT(luminance(rgbAt(png, n - 1 - scale, n / 2)), 0.6);
    }
}

TEST(PictureFiles, SmokePuffFadesOutBeforeItsEdge) {
    PngFile png(imagePath("smog"));
    ASSERT_TRUE(png.loaded);
    // One index walks all four edges, which works because the puff is as high as it is wide.
    for (int i = 0; i < png.width; ++i) {
        EXPECT_EQ(png.alpha(i, 0), 0);
        EXPECT_EQ(png.alpha(0, i), 0);
        EXPECT_EQ(png.alpha(i, png.height - 1), 0);
        EXPECT_EQ(png.alpha(png.width - 1, i), 0);
    }
    EXPECT_GT(png.alpha(16, 16), 100);
    // Light enough to glow when added to the screen.
    EXPECT_GT(luminance(rgbAt(png, 16, 16)), 0.7);
}

TEST(PictureFiles, DigitsAreTellApart) {
    std::vector<PngFile> digits;
    for (int d = 0; d < 10; ++d) {
        digits.emplace_back(imagePath(std::to_string(d)));
        ASSERT_TRUE(digits.back().loaded);
    }
    for (int i = 0; i < 10; ++i) {
        for (int j = i + 1; j < 10; ++j) {
            // Compares alpha alone, so the digits must differ in outline and not merely in colour.
            // A pixel counts only when alpha differs by more than 128, which keeps soft edges from
            // adding up to a difference.
            int differing = 0;
            for (int y = 0; y < 32; ++y) {
                for (int x = 0; x < 32; ++x) {
                    differing += std::abs(digits[i].alpha(x, y) - digits[j].alpha(x, y)) > 128;
                }
            }
            EXPECT_GT(differing, 25) << i << " and " << j;
        }
    }
}

TEST(PictureFiles, MenuItemsStayReadableWhenTintedRed) {
    for (const char* name : {"gamestart", "exit"}) {
        SCOPED_TRACE(name);
        PngFile png(imagePath(name));
        ASSERT_TRUE(png.loaded);
        int light = 0, dark = 0;
        for (int y = 0; y < png.height; ++y) {
            for (int x = 0; x < png.width; ++x) {
                if (png.alpha(x, y) < 255) {
                    continue;
                }
                Rgb c = rgbAt(png, x, y);
                // Red is kept while green and blue are halved, so white falls from luminance 1 to
                // about 0.65 and still counts as light, whereas a pure green letter falls to about
                // 0.29 and does not.
                Rgb tinted{c.r, c.g * 0.5, c.b * 0.5};  // the selected item's darkest tint
                double l = luminance(tinted);
                light += l > 0.55 ? 1 : 0;
                dark += l < 0.15 ? 1 : 0;
            }
        }
        EXPECT_GT(light, 150) << "letters";
        // The outline is measured against the letters found: 200 light pixels call for more than
        // 40 dark ones.
        EXPECT_GT(dark, light / 5) << "outline";
    }
}

TEST(PictureFiles, GameOverBannerReadsInItsGreenChannelAlone) {
    PngFile png(imagePath("gameover"));
    ASSERT_TRUE(png.loaded);
    int bright = 0, dark = 0;
    for (int y = 0; y < png.height; ++y) {
        for (int x = 0; x < png.width; ++x) {
            if (png.alpha(x, y) == 255) {
                // Index 1 is green. A pure red pixel has 0 here and counts as dark, however bright
                // it looks in full colour.
                int g = png.pixel(x, y)[1];
                bright += g > 200 ? 1 : 0;
                dark += g < 40 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(bright, 1000);
    EXPECT_GT(dark, 1000);
}

// The game cuts the sheets into cells and measures each glyph by its ink:
// every glyph but the space needs ink, none may reach over its cell's edge
// into a neighbour, and the cells after the last glyph stay clear.
TEST(PictureFiles, GlyphSheetsHoldOneGlyphACellInsideItsEdges) {
    struct Sheet {
        const char* name;
        int cellWidth, cellHeight, columns;
    };
    // 1 + 26 + 10 + 9 = 46, with the space in cell 0, so the last glyph is in cell 45.
    const int glyphs = 46;  // space, A-Z, 0-9 and nine marks
    for (const Sheet& sheet : {Sheet{"font", 20, 24, 12}, Sheet{"bigfont", 32, 40, 8}}) {
        for (int scale = 1; scale <= 4; ++scale) {
            SCOPED_TRACE(std::string(sheet.name) + " at " + std::to_string(scale) + "x");
            PngFile png(imagePath(sheet.name, scale));
            ASSERT_TRUE(png.loaded);
            const int cw = sheet.cellWidth * scale, ch = sheet.cellHeight * scale;
            // Whole-number division drops the strip too narrow for a cell: font has 12 x 5 = 60
            // cells and bigfont 8 x 6 = 48, at every scale. The columns given above must match the
            // cells that fit across, or the origins below would land in the wrong place.
            const int cells = (png.width / cw) * (png.height / ch);
            for (int cell = 0; cell < cells; ++cell) {
                // Cells run left to right, then down: in font at 1x, cell 14 is column 2 of row 1
                // and starts at (40, 24).
                const int x0 = cell % sheet.columns * cw, y0 = cell / sheet.columns * ch;
                int ink = 0, onEdge = 0;
                for (int y = 0; y < ch; ++y) {
                    for (int x = 0; x < cw; ++x) {
                        // Even the faintest alpha counts as ink, so a soft edge touching the
                        // cell's border fails as well.
                        if (png.alpha(x0 + x, y0 + y) > 0) {
                            ++ink;
                            onEdge += x == 0 || y == 0 || x == cw - 1 || y == ch - 1;
                        }
                    }
                }
                EXPECT_EQ(onEdge, 0) << "cell " << cell;
                if (cell == 0 || cell >= glyphs) {
                    EXPECT_EQ(ink, 0) << "cell " << cell;
                } else {
                    // Ink grows with the area, so the least amount does too: more than 6 pixels at
                    // 1x, more than 96 at 4x.
                    EXPECT_GT(ink, 6 * scale * scale) << "cell " << cell;
                }
            }
        }
    }
}
