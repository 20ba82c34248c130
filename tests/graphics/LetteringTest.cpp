// Lettering drawn from the committed glyph sheets through a real camera;
// pixels are read back to see where the letters landed, how wide and how
// bright.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>

#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "graphics/Lettering.h"
#include "graphics/PictureScale.h"
#include "tests/support/GameData.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TempDir.h"

namespace {

// The box of every pixel lit above the black background, in view units
// (origin at the centre, y up); empty when nothing is lit.
struct Ink {
    // The limits start crossed over, left above right, which is what empty() looks for. The first
    // lit pixel replaces them all through min and max.
    int left = 100000, right = -100000, bottom = 100000, top = -100000;
    int brightest = 0;
    bool empty() const { return left > right; }
    int width() const { return right - left + 1; }
};

// Gives each test a GL context, the committed glyph sheets and a camera whose view is 288 x 416
// units. A test calls beginFrame, draws its text and then measures it with inkOnScreen.
class LetteringTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        useCommittedData();
        setupGLState();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        camera = new OrthoCamera();
        camera->viewportSize.set(288, 416);
    }
    void TearDown() override {
        // TearDown runs even if SetUp stopped before it made the camera, and the pointer is still
        // null then.
        if (camera) {
            camera->release();
        }
    }

    // Clearing first means that the ink measured later belongs to this frame alone. The camera has
    // to draw before the text does, so that the text lands in its view.
    void beginFrame() {
        glClear(GL_COLOR_BUFFER_BIT);
        camera->update(0.0f);
        camera->draw(0.0f);
    }
    Ink inkOnScreen() {
        Ink ink;
        for (int py = 0; py < gl.height(); ++py) {
            for (int px = 0; px < gl.width(); ++px) {
                uint32_t p = gl.pixel(px, py);
                // The strongest channel counts as the level, so coloured letters are found as well
                // as white ones. brightest takes in every pixel, while the box ignores levels up
                // to 24, such as faint edges. An Ink can therefore be empty and still have a
                // brightest above 0.
                int level = std::max(red(p), std::max(green(p), blue(p)));
                ink.brightest = std::max(ink.brightest, level);
                if (level > 24) {
                    // Moves the origin from the corner to the centre, half of 288 and half of 416.
                    // Column 0 becomes -144 and column 144 becomes 0.
                    ink.left = std::min(ink.left, px - 144);
                    ink.right = std::max(ink.right, px - 144);
                    ink.bottom = std::min(ink.bottom, py - 208);
                    ink.top = std::max(ink.top, py - 208);
                }
            }
        }
        return ink;
    }

    GLTestContext gl;
    OrthoCamera* camera = nullptr;
};

const LetteringFont Fonts[2] = {LetteringFont::Small, LetteringFont::Large};

}  // namespace

TEST_F(LetteringTest, WidthAddsUpTheLettersAndSkipsWhatTheSheetLacks) {
    for (LetteringFont font : Fonts) {
        Ref<Lettering> text(new Lettering(font));
        ASSERT_EQ(text->isReady(), 1);
        const float a = text->width("A"), m = text->width("M"), i = text->width("I");
        EXPECT_GT(a, 0.0f);
        EXPECT_GT(m, i) << "letters are as wide as their ink";
        // The sum is exact, so there is no kerning and no extra gap between letters. Callers can
        // add up the widths of pieces of text.
        EXPECT_FLOAT_EQ(text->width("AMI"), a + m + i);
        EXPECT_FLOAT_EQ(text->width("ami"), text->width("AMI")) << "lower case draws as upper";
        // The three bytes E2 82 AC are one well-formed character that the sheet lacks; the tilde
        // is another. Both must be stepped over whole, so that the M after them is still found.
        EXPECT_FLOAT_EQ(text->width("A\xE2\x82\xAC~M"), a + m) << "unknown characters take no room";
        // 97 is a continuation byte with no lead byte before it, and FF never occurs in UTF-8. The
        // M also ends the hex escape in this literal; a letter from A to F would be read as part
        // of it.
        EXPECT_FLOAT_EQ(text->width("A\x97\xFFM"), a + m) << "broken UTF-8 takes no room";
        EXPECT_GT(text->width("\xC3\x97"), 0.0f) << "the times sign";
        EXPECT_GT(text->width(" "), 0.0f);
        // Each sign from its own cell: a narrow one against a wide one.
        const char* const narrowWide[][2] = {{".", "%"}, {"!", "#"}, {"-", "\xC3\x97"},
                                             {":", "+"}, {"I", "W"}, {"/", "M"}};
        for (const auto& pair : narrowWide) {
            EXPECT_GT(text->width(pair[0]), 0.0f) << pair[0];
            EXPECT_LT(text->width(pair[0]), text->width(pair[1])) << pair[0] << " " << pair[1];
        }
        EXPECT_EQ(text->width(""), 0.0f);
        EXPECT_EQ(text->width(nullptr), 0.0f);
        EXPECT_GT(text->height(), 0.0f);
    }
    Ref<Lettering> small(new Lettering(LetteringFont::Small));
    Ref<Lettering> large(new Lettering(LetteringFont::Large));
    EXPECT_GT(large->width("CHAIN"), 1.5f * small->width("CHAIN"));
    EXPECT_GT(large->height(), 1.5f * small->height());
}

// The lit pixels span the measured width from where the alignment puts
// them, on the line's middle.
TEST_F(LetteringTest, TextLandsWhereItsAlignmentPutsItAndAsWideAsMeasured) {
    // The left edge expected is x - expectedLeft * width. Centred on 10, a text 80 units wide
    // would run from -30 to 50.
    struct Case {
        TextAlign align;
        float x;
        float expectedLeft;  // as a share of the width left of x
    };
    // The three x values differ and none is 0, so text drawn without regard to x would miss its
    // place.
    const Case cases[] = {{TextAlign::Left, -60.0f, 0.0f},
                          {TextAlign::Centre, 10.0f, 0.5f},
                          {TextAlign::Right, 90.0f, 1.0f}};
    for (LetteringFont font : Fonts) {
        Ref<Lettering> text(new Lettering(font));
        const char* words = "VOLUME 70%";
        const float w = text->width(words);
        for (const Case& c : cases) {
            beginFrame();
            text->draw(words, c.x, 30.0f, c.align);
            Ink ink = inkOnScreen();
            ASSERT_FALSE(ink.empty());
            const float left = c.x - c.expectedLeft * w;
            EXPECT_NEAR(ink.left, left, 2.0f) << static_cast<int>(c.align);
            // ink.right is the last lit column itself, so its outer edge lies one further on.
            EXPECT_NEAR(ink.right + 1, left + w, 2.0f) << static_cast<int>(c.align);
            EXPECT_LE(ink.top, 30.0f + text->height() * 0.5f);
            EXPECT_GE(ink.bottom, 30.0f - text->height() * 0.5f);
            EXPECT_GE(ink.top - ink.bottom, text->height() * 0.4f);
            // The sum of top and bottom is twice the middle. Being within 3 of 60 puts the middle
            // of the capitals within 1.5 units of y = 30.
            EXPECT_NEAR(ink.top + ink.bottom, 2 * 30, 3) << "the capitals centred on y";
        }
    }
}

TEST_F(LetteringTest, ScaleSizesTheTextAboutItsAnchor) {
    Ref<Lettering> text(new Lettering(LetteringFont::Large));
    const float w = text->width("X2");
    beginFrame();
    // The fifth argument is the alpha and the sixth the scale; here the text is opaque and twice
    // its size.
    text->draw("X2", 0.0f, 0.0f, TextAlign::Centre, 1.0f, 2.0f);
    Ink ink = inkOnScreen();
    EXPECT_NEAR(ink.width(), 2.0f * w, 4.0f);
    // Ink that is perfectly centred gives -1 here, not 0: columns -20 to 19, for example, add up
    // to -1. The tolerance covers that as well as the rounding of edges.
    EXPECT_NEAR(ink.left + ink.right, 0.0f, 3.0f) << "still centred on x";
    EXPECT_NEAR(ink.top + ink.bottom, 0.0f, 4.0f) << "still centred on y";
}

// Over black, a fade darkens every letter pixel by its alpha.
TEST_F(LetteringTest, AlphaFadesTheLettersAndZeroDrawsNothing) {
    Ref<Lettering> text(new Lettering(LetteringFont::Large));
    beginFrame();
    text->draw("BEST", 0.0f, 0.0f, TextAlign::Centre, 1.0f);
    const int full = inkOnScreen().brightest;
    // A bright start makes the halving below plain to see: text left unfaded would miss full / 2
    // by at least 100, far outside the tolerance of 12.
    ASSERT_GT(full, 200);
    beginFrame();
    text->draw("BEST", 0.0f, 0.0f, TextAlign::Centre, 0.5f);
    EXPECT_NEAR(inkOnScreen().brightest, full / 2, 12);
    beginFrame();
    text->draw("BEST", 0.0f, 0.0f, TextAlign::Centre, 0.0f);
    EXPECT_TRUE(inkOnScreen().empty());
}

TEST_F(LetteringTest, DrawingLeavesTheGLStateAsItFoundIt) {
    Ref<Lettering> text(new Lettering(LetteringFont::Small));
    beginFrame();
    // The state is set against what faded, textured letters need: another colour, no blending, no
    // texturing. draw has to change these and put them back, so leaving them altered shows up
    // below.
    glColor4f(0.25f, 0.5f, 0.75f, 1.0f);
    glDisable(GL_BLEND);
    glDisable(GL_TEXTURE_2D);
    text->draw("NOTE", 0.0f, 0.0f, TextAlign::Left, 0.5f);
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST));
    float colour[4] = {};
    glGetFloatv(GL_CURRENT_COLOR, colour);
    EXPECT_FLOAT_EQ(colour[1], 0.5f);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// At picture scale 2 the view is shown twice as large: the letters come
// from the 2x sheet and cover twice the pixels.
TEST_F(LetteringTest, FollowsThePictureScale) {
    Ref<Lettering> text(new Lettering(LetteringFont::Small));
    const float w = text->width("SCORE");
    setPictureScale(2);
    glViewport(0, 0, 288, 416);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // 144 x 208 units over 288 x 416 pixels gives two pixels a unit. inkOnScreen still counts
    // pixels, so the ink comes out twice as wide as the width in units.
    glOrtho(-72.0, 72.0, -104.0, 104.0, -1.0, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClear(GL_COLOR_BUFFER_BIT);
    text->draw("SCORE", 0.0f, 0.0f, TextAlign::Centre);
    Ink ink = inkOnScreen();
    // The scale is process-wide and this fixture does not reset it, so the test has to do so
    // itself.
    setPictureScale(1);
    EXPECT_FLOAT_EQ(text->width("SCORE"), w) << "sizes stay in view units";
    EXPECT_NEAR(ink.width(), 2.0f * w, 4.0f);
}

TEST_F(LetteringTest, AMissingSheetHasNoWidthAndDrawsNothing) {
    TempDir empty;
    // The data folder has to change before the Lettering is made, because that is when the missing
    // sheet is noticed. SetUp of the next test points back to the committed data.
    useDataUnder(empty.path());
    Ref<Lettering> text(new Lettering(LetteringFont::Small));
    EXPECT_EQ(text->isReady(), 0);
    EXPECT_EQ(text->width("ABC"), 0.0f);
    beginFrame();
    text->draw("ABC", 0.0f, 0.0f, TextAlign::Centre);
    EXPECT_TRUE(inkOnScreen().empty());
}
