// The desktop icons: one square RGBA picture a size, the three marbles where
// the triangle puts them, transparent around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/tools/PngFile.h"

namespace {

const int IconSizes[] = {16, 24, 32, 48, 64, 128, 256};

std::string iconPath(int size) {
    return std::string(TRIMARBLE_ICON_DIR) + "/" + std::to_string(size) + "x" +
           std::to_string(size) + ".png";
}

// Where the three marbles' centres fall, as fractions of the side.
struct MarbleProbe {
    const char* colour;
    double x;
    double y;
    int dominant;  // 0 red, 2 blue, 3 red and green together (yellow)
};

// As on the title picture.
const MarbleProbe MarbleProbes[] = {
    {"yellow, on top", 0.5, 0.29, 3},
    {"red, lower left", 0.27, 0.70, 0},
    {"blue, lower right", 0.73, 0.70, 2},
};

bool hasDominant(const uint8_t* p, int dominant) {
    int r = p[0], g = p[1], b = p[2];
    switch (dominant) {
        case 0:
            return r > g + 60 && r > b + 60;
        case 2:
            return b > r + 60 && b > g + 60;
        default:
            return r > b + 60 && g > b + 60;
    }
}

}  // namespace

class IconFile : public ::testing::TestWithParam<int> {};

TEST_P(IconFile, IsASquareRgbaPictureOfItsNamedSize) {
    const int size = GetParam();
    PngFile png(iconPath(size));
    ASSERT_TRUE(png.loaded) << iconPath(size);
    EXPECT_EQ(png.width, size);
    EXPECT_EQ(png.height, size);
    EXPECT_EQ(png.colourType, 6);
    EXPECT_EQ(png.bitDepth, 8);
    EXPECT_FALSE(png.hasGamma);
}

TEST_P(IconFile, ShowsThreeMarblesInATriangleOnTransparency) {
    const int size = GetParam();
    PngFile png(iconPath(size));
    ASSERT_TRUE(png.loaded) << iconPath(size);
    const int last = size - 1;
    EXPECT_EQ(png.alpha(0, 0), 0);
    EXPECT_EQ(png.alpha(last, 0), 0);
    EXPECT_EQ(png.alpha(0, last), 0);
    EXPECT_EQ(png.alpha(last, last), 0);
    // The gap above the two lower marbles, beside the top one.
    EXPECT_EQ(png.alpha(size / 16, size / 4), 0);
    for (const MarbleProbe& marble : MarbleProbes) {
        int x = static_cast<int>(std::lround(marble.x * size));
        int y = static_cast<int>(std::lround(marble.y * size));
        // Below the centre, between the mark and the rim.
        int probeX = x;
        int probeY = std::min(last, y + static_cast<int>(std::lround(0.15 * size)));
        const uint8_t* p = png.pixel(probeX, probeY);
        EXPECT_EQ(png.alpha(probeX, probeY), 255) << marble.colour << " at " << size;
        EXPECT_TRUE(hasDominant(p, marble.dominant))
            << marble.colour << " at " << size << ": " << int(p[0]) << "," << int(p[1]) << ","
            << int(p[2]);
    }
}

INSTANTIATE_TEST_SUITE_P(EverySize, IconFile, ::testing::ValuesIn(IconSizes));
