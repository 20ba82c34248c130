#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/DisplayGamma_internal.h"
#include "graphics/PngImage_internal.h"
#include "tests/graphics/GammaReset.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"

namespace {

// A value of VIEWING_GAMMA and the display gamma it must leave, starting from
// the default 2.2.
struct ViewingGammaCase {
    const char* text;
    double displayGamma;
};

// A picture whose pixels depend on the display gamma: linear light (gAMA 1)
// in six steps, with alpha that is never corrected.
std::string linearRamp(const TempDir& dir) {
    PngPicture picture;
    picture.width = 6;
    picture.height = 1;
    picture.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
    picture.fileGamma = 1.0;
    for (uint16_t v : {0, 16, 64, 128, 200, 255}) {
        picture.samples.insert(picture.samples.end(), {v, v, v, 77});
    }
    std::string path = dir.file("ramp.png");
    return writePng(path, picture) ? path : std::string();
}

std::vector<unsigned char> decodedPixels(const std::string& path) {
    PngImage image(path.c_str());
    if (image.format() != ImageFormat::Rgba) {
        return {};
    }
    return std::vector<unsigned char>(image.pixels(), image.pixels() + 6 * 4);
}

// Every test starts from the default gamma and leaves it so: the display
// gamma is process-wide and later tests decode pictures too.
class DisplayGammaTest : public ::testing::Test {
protected:
    void SetUp() override { resetDisplayGamma(); }
    void TearDown() override { resetDisplayGamma(); }
};

}  // namespace

TEST_F(DisplayGammaTest, ViewingGammaIsTakenOnlyFromATenthToTen) {
    const ViewingGammaCase cases[] = {
        {"1", 2.2},      {"2", 1.1},    {"0.1", 22.0}, {"10", 0.22},           {"0.0999", 2.2},
        {"10.001", 2.2}, {"0.01", 2.2}, {"1000", 2.2}, {"1e6", 2.2},           {"1e-320", 2.2},
        {"nan", 2.2},    {"-nan", 2.2}, {"inf", 2.2},  {"-inf", 2.2},          {"-1.5", 2.2},
        {"-10", 2.2},    {"0", 2.2},    {"", 2.2},     {"bright please", 2.2}, {"  0.5", 4.4},
    };
    for (const ViewingGammaCase& c : cases) {
        SCOPED_TRACE(std::string("VIEWING_GAMMA=\"") + c.text + "\"");
        resetDisplayGamma();
        setenv("VIEWING_GAMMA", c.text, 1);
        updateDisplayGamma();
        unsetenv("VIEWING_GAMMA");
        EXPECT_NEAR(displayGamma(), c.displayGamma, 1e-12);
    }
}

TEST_F(DisplayGammaTest, AValueOutOfRangeKeepsTheGammaAlreadySet) {
    resetDisplayGamma();
    setenv("VIEWING_GAMMA", "1.1", 1);
    updateDisplayGamma();
    for (const char* text : {"0.01", "1000", "1e6"}) {
        SCOPED_TRACE(text);
        setenv("VIEWING_GAMMA", text, 1);
        updateDisplayGamma();
        EXPECT_NEAR(displayGamma(), 2.0, 1e-12);
    }
    unsetenv("VIEWING_GAMMA");
}

// Out of range, the setting is ignored: the picture loads and looks exactly as
// with no setting at all, never white (refused) and never darkened.
TEST_F(DisplayGammaTest, PicturesLoadAsUncorrectedWhenTheSettingIsOutOfRange) {
    TempDir dir;
    std::string path = linearRamp(dir);
    ASSERT_FALSE(path.empty());
    resetDisplayGamma();
    std::vector<unsigned char> plain = decodedPixels(path);
    ASSERT_EQ(plain.size(), 24u);
    ASSERT_NE(plain[4], 16) << "the ramp must show the display gamma";

    for (const char* text : {"0.01", "0.05", "1000", "1e6", "1e9"}) {
        SCOPED_TRACE(text);
        resetDisplayGamma();
        setenv("VIEWING_GAMMA", text, 1);
        std::vector<unsigned char> pixels = decodedPixels(path);
        unsetenv("VIEWING_GAMMA");
        EXPECT_EQ(pixels, plain);
    }
}

// Both ends of the range reach libpng as gammas it takes as they are.
TEST_F(DisplayGammaTest, TheEndsOfTheRangeCorrectPictures) {
    TempDir dir;
    std::string path = linearRamp(dir);
    ASSERT_FALSE(path.empty());
    const uint8_t values[] = {0, 16, 64, 128, 200, 255};
    struct End {
        const char* text;
        double exponent;  // file gamma 1 to display gamma 2.2 / g
    };
    for (const End& end : {End{"0.1", 1.0 / 22.0}, End{"10", 1.0 / 0.22}}) {
        SCOPED_TRACE(end.text);
        resetDisplayGamma();
        setenv("VIEWING_GAMMA", end.text, 1);
        std::vector<unsigned char> pixels = decodedPixels(path);
        unsetenv("VIEWING_GAMMA");
        ASSERT_EQ(pixels.size(), 24u);
        for (int i = 0; i < 6; ++i) {
            double want = 255.0 * std::pow(values[i] / 255.0, end.exponent);
            EXPECT_NEAR(pixels[i * 4], want, 1.5) << "value " << int(values[i]);
            EXPECT_EQ(pixels[i * 4 + 3], 77);
        }
    }
}
