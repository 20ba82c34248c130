// The arithmetic that places the view on any screen: a wrong answer shows as
// a window too big for the desktop, a squashed or off-centre view, blurry
// pictures or clicks landing beside their target.
#include "platform/ViewFit.h"

#include <gtest/gtest.h>

namespace {

constexpr int ViewWidth = 288;
constexpr int ViewHeight = 416;

TEST(ViewFitTest, WindowScaleIsTheLargestWholeNumberWithinNineTenthsOfTheUsableArea) {
    struct Case {
        int usableWidth, usableHeight;
        int scale;
    } cases[] = {
        // Common screens.
        {1280, 1024, 2},
        {1920, 1080, 2},
        {2560, 1440, 3},
        {3840, 2160, 4},
        {1366, 768, 1},
        {1920, 1200, 2},
        {5120, 2880, 6},
        // A desktop panel takes some height: 1920 x 1040 still fits 2.
        {1920, 1040, 2},
        // Exactly at the limit: 416 * 2 = 832 = 0.9 * 924.44..; 925 fits, 924 not.
        {1920, 925, 2},
        {1920, 924, 1},
        // Width can be the limit too: 288 * 3 = 864 = 0.9 * 960.
        {960, 5000, 3},
        {959, 5000, 2},
        // Tiny, odd, empty and absurd areas: never below 1, never above 8.
        {200, 150, 1},
        {1, 1, 1},
        {0, 0, 1},
        {-1920, 1080, 1},
        {1920, -5, 1},
        {100000, 100000, 8},
        {2147483647, 2147483647, 8},
        // Portrait.
        {1080, 1920, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windowScaleFor(c.usableWidth, c.usableHeight, ViewWidth, ViewHeight), c.scale)
            << c.usableWidth << " x " << c.usableHeight;
    }
    EXPECT_EQ(windowScaleFor(1920, 1080, 0, 416), 1) << "an empty view";
}

TEST(ViewFitTest, LetterboxIsTheLargestCentredRectangleOfTheViewsShape) {
    struct Case {
        int drawableWidth, drawableHeight;
        ViewRect view;
    } cases[] = {
        // Whole-number scales fill the drawable exactly.
        {288, 416, {0, 0, 288, 416}},
        {576, 832, {0, 0, 576, 832}},
        {1152, 1664, {0, 0, 1152, 1664}},
        // Wider than the view: bars left and right. 1080 * 288 / 416 =
        // 747.7, rounded to 748; 1172 pixels of bars, 586 each.
        {1920, 1080, {586, 0, 748, 1080}},
        {1280, 1024, {285, 0, 709, 1024}},
        {3840, 2160, {1172, 0, 1495, 2160}},
        // An odd pixel left over goes to the right bar: 289 - 288 = 1.
        {289, 416, {0, 0, 288, 416}},
        {291, 416, {1, 0, 288, 416}},
        // Taller than the view: bars below and above. 288 * 832 / 288.
        {288, 832, {0, 208, 288, 416}},
        {576, 1000, {0, 84, 576, 832}},
        // 300 * 416 / 288 = 433.3, rounded to 433.
        {300, 1000, {0, 283, 300, 433}},
        // Tiny and odd drawables still get a view, as big as fits.
        {1, 1, {0, 0, 1, 1}},
        {3, 100, {0, 48, 3, 4}},
        {100, 3, {49, 0, 2, 3}},
        // Nothing to draw into.
        {0, 416, {0, 0, 0, 0}},
        {288, -1, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        ViewRect got = letterbox(c.drawableWidth, c.drawableHeight, ViewWidth, ViewHeight);
        SCOPED_TRACE(testing::Message() << c.drawableWidth << " x " << c.drawableHeight);
        EXPECT_EQ(got.x, c.view.x);
        EXPECT_EQ(got.y, c.view.y);
        EXPECT_EQ(got.width, c.view.width);
        EXPECT_EQ(got.height, c.view.height);
    }
}

// Whatever the drawable, the view lies inside it, keeps its shape to within
// a pixel's rounding, fills one direction, and its bars differ by at most a
// pixel.
TEST(ViewFitTest, LetterboxFitsKeepsTheShapeAndCentresOverARangeOfSizes) {
    for (int w = 1; w <= 2000; w += 37) {
        for (int h = 1; h <= 2000; h += 41) {
            ViewRect v = letterbox(w, h, ViewWidth, ViewHeight);
            SCOPED_TRACE(testing::Message() << w << " x " << h);
            ASSERT_GE(v.x, 0);
            ASSERT_GE(v.y, 0);
            ASSERT_LE(v.x + v.width, w);
            ASSERT_LE(v.y + v.height, h);
            ASSERT_TRUE(v.width == w || v.height == h);
            // |width / height - 288 / 416| within half a pixel of the short side.
            long long shapeError = static_cast<long long>(v.width) * ViewHeight -
                                   static_cast<long long>(v.height) * ViewWidth;
            long long halfPixel = (v.width == w ? ViewWidth : ViewHeight) / 2;
            ASSERT_LE(shapeError < 0 ? -shapeError : shapeError, halfPixel);
            int rightBar = w - v.x - v.width;
            int topBar = h - v.y - v.height;
            ASSERT_TRUE(rightBar - v.x == 0 || rightBar - v.x == 1);
            ASSERT_TRUE(topBar - v.y == 0 || topBar - v.y == 1);
        }
    }
}

TEST(ViewFitTest, PictureScaleIsTheViewportsScaleRoundedUpFromOneToFour) {
    struct Case {
        ViewRect viewport;
        int scale;
    } cases[] = {
        {{0, 0, 288, 416}, 1},
        {{0, 0, 576, 832}, 2},
        {{0, 0, 864, 1248}, 3},
        {{0, 0, 1152, 1664}, 4},
        // Above a whole number by a hair: the next set, shrunk a little.
        {{0, 0, 289, 417}, 2},
        {{586, 0, 748, 1080}, 3},    // 1920 x 1080 full screen: 2.6
        {{285, 0, 709, 1024}, 3},    // 1280 x 1024 full screen: 2.46
        {{1172, 0, 1495, 2160}, 4},  // 3840 x 2160 full screen: 5.2, at most 4
        {{0, 0, 2304, 3328}, 4},     // 8
        // Smaller than the view: still the smallest set.
        {{0, 0, 144, 208}, 1},
        {{0, 48, 3, 4}, 1},
        // One side rounded a pixel past a whole scale counts.
        {{0, 0, 577, 832}, 3},
        {{0, 0, 576, 833}, 3},
        // Nothing on screen.
        {{0, 0, 0, 0}, 1},
        {{0, 0, -5, 416}, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pictureScaleFor(c.viewport, ViewWidth, ViewHeight), c.scale)
            << c.viewport.width << " x " << c.viewport.height;
    }
    EXPECT_EQ(pictureScaleFor({0, 0, 576, 832}, 0, 0), 1) << "an empty view";
}

TEST(ViewFitTest, PointerMapsFromTheWindowToFractionsOfTheView) {
    struct Case {
        const char* what;
        int pointerX, pointerY;
        int windowWidth, windowHeight;
        int drawableWidth, drawableHeight;
        float x, y;
    } cases[] = {
        {"1x corners", 0, 0, 288, 416, 288, 416, 0.0f, 0.0f},
        {"1x last pixel", 287, 415, 288, 416, 288, 416, 287.0f / 288, 415.0f / 416},
        {"2x centre", 288, 416, 576, 832, 576, 832, 0.5f, 0.5f},
        {"2x: one view pixel is two window pixels", 2, 4, 576, 832, 576, 832, 1.0f / 288,
         2.0f / 416},
        // 1920 x 1080: the view is 748 wide from x = 586.
        {"full screen, view's left edge", 586, 0, 1920, 1080, 1920, 1080, 0.0f, 0.0f},
        {"full screen, centre", 960, 540, 1920, 1080, 1920, 1080, 374.0f / 748, 0.5f},
        {"full screen, left bar", 0, 540, 1920, 1080, 1920, 1080, -586.0f / 748, 0.5f},
        {"full screen, right bar", 1919, 1079, 1920, 1080, 1920, 1080, 1333.0f / 748,
         1079.0f / 1080},
        // Bars above and below: 288 x 832 shows the view from y = 208.
        {"tall window, top bar", 144, 0, 288, 832, 288, 832, 0.5f, -0.5f},
        {"tall window, bottom bar", 144, 831, 288, 832, 288, 832, 0.5f, 623.0f / 416},
        // High density: window units are half the drawable's pixels.
        {"high density 2x", 144, 208, 288, 416, 576, 832, 0.5f, 0.5f},
        {"high density bars", 480, 270, 960, 540, 1920, 1080, 374.0f / 748, 0.5f},
        // A captured pointer left of the window, kept as an unsigned word.
        {"wrapped left", 65533, 10, 288, 416, 288, 416, 65533.0f / 288, 10.0f / 416},
    };
    for (const Case& c : cases) {
        ViewRect view = letterbox(c.drawableWidth, c.drawableHeight, ViewWidth, ViewHeight);
        float x = -99.0f, y = -99.0f;
        ASSERT_EQ(pointerInView(c.pointerX, c.pointerY, c.windowWidth, c.windowHeight,
                                c.drawableWidth, c.drawableHeight, view, &x, &y),
                  1)
            << c.what;
        EXPECT_NEAR(x, c.x, 1e-5f) << c.what;
        EXPECT_NEAR(y, c.y, 1e-5f) << c.what;
    }
}

TEST(ViewFitTest, PointerIsNotAnsweredForEmptySizesAndOutputsStay) {
    const ViewRect view{0, 0, 288, 416};
    const ViewRect empty{0, 0, 0, 416};
    struct Case {
        int windowWidth, windowHeight, drawableWidth, drawableHeight;
        ViewRect viewport;
    } cases[] = {
        {0, 416, 288, 416, view},  {288, 0, 288, 416, view},    {288, 416, 0, 416, view},
        {288, 416, 288, -1, view}, {288, 416, 288, 416, empty},
    };
    for (const Case& c : cases) {
        float x = 7.0f, y = 7.0f;
        EXPECT_EQ(pointerInView(10, 10, c.windowWidth, c.windowHeight, c.drawableWidth,
                                c.drawableHeight, c.viewport, &x, &y),
                  0);
        EXPECT_EQ(x, 7.0f);
        EXPECT_EQ(y, 7.0f);
    }
}

}  // namespace
