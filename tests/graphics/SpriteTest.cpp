/*
 * Writes small picture files, loads them as sprites, draws them through GL and judges the pixels
 * read back from a window 288 wide and 416 high. The fixture supplies the directory for the files,
 * the context and the pixel reader. The first tests cover placing, transparency, shrinking and
 * missing pictures, the next ones the sharing and re-uploading of textures. The last two compare
 * faster ways of drawing with what plain GL would show. GL state outlives a draw call, so several
 * tests also check what a sprite leaves switched on or off.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/Sprite.h"
#include "graphics/TextureRegistry.h"
#include "tests/graphics/DrawFixture.h"
#include "tests/support/PictureFiles.h"

using SpriteTest = DrawFixture;

// Window pixels counted from the bottom-left; the view's origin lies between
// pixels 143 and 144 across and 207 and 208 up.

TEST_F(SpriteTest, DrawsItsPictureUprightAtItsOwnSizeCentredOnTheOrigin) {
    std::string path = dir.file("quad.png");
    // The colours go top left, top right, bottom left, bottom right, so a picture drawn upside
    // down or mirrored puts a wrong colour at the points below.
    ASSERT_TRUE(
        writePng8(path, 32, 32, 3,
                  quadrants(32, 32, 3, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}})));
    Ref<Sprite> sprite(new Sprite(path.c_str()));
    ASSERT_NE(sprite->displayList(), 0u);
    sprite->draw();
    // The quad covers pixels 128..159 across and 192..223 up.
    EXPECT_EQ(rgb(135, 215), Red);
    EXPECT_EQ(rgb(152, 215), Green);
    EXPECT_EQ(rgb(135, 200), Blue);
    EXPECT_EQ(rgb(152, 200), Yellow);
    struct Edge {
        int x, y;
        uint32_t colour;
    };
    // Each pair is the last pixel covered on a side and the first one beyond it. The left side is
    // at 144 - 16 = 128, the bottom at 208 - 16 = 192.
    const Edge edges[] = {
        {128, 200, Blue}, {127, 200, Black}, {159, 215, Green},  {160, 215, Black},
        {135, 223, Red},  {135, 224, Black}, {152, 192, Yellow}, {152, 191, Black},
    };
    for (const Edge& e : edges) {
        EXPECT_EQ(rgb(e.x, e.y), e.colour) << "at " << e.x << ", " << e.y;
    }
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(SpriteTest, RowsThatAreNotWordAlignedDrawIntact) {
    std::string path = dir.file("tiny.png");
    // Two RGB texels make a row of 6 bytes, while GL by default expects rows to start at multiples
    // of 4. Read that way, the second row would begin at byte 8 instead of 6 and its colours would
    // shift.
    ASSERT_TRUE(writePng8(path, 2, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}));
    Ref<Sprite> sprite(new Sprite(path.c_str()));
    sprite->draw();
    EXPECT_EQ(rgb(143, 208), Red);
    EXPECT_EQ(rgb(144, 208), Green);
    EXPECT_EQ(rgb(143, 207), Blue);
    EXPECT_EQ(rgb(144, 207), Yellow);
    EXPECT_EQ(rgb(142, 207), Black);
}

TEST_F(SpriteTest, TransparentTexelsAreNotDrawn) {
    std::string path = dir.file("half.png");
    // The clear half is white underneath, so texels drawn despite their zero alpha would show as
    // white on the blue background.
    ASSERT_TRUE(writePng8(
        path, 32, 32, 4,
        quadrants(32, 32, 4,
                  {{255, 0, 0, 255}, {255, 255, 255, 0}, {255, 0, 0, 255}, {255, 255, 255, 0}})));
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Ref<Sprite> sprite(new Sprite(path.c_str()));
    sprite->draw();
    EXPECT_EQ(rgb(135, 200), Red);
    EXPECT_EQ(rgb(152, 200), Blue) << "the transparent half leaves the background";
    EXPECT_EQ(rgb(152, 215), Blue);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST)) << "the list switches the alpha test off again";
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(SpriteTest, OpaquePictureLeavesTheAlphaTestAlone) {
    std::string path = dir.file("opaque.png");
    ASSERT_TRUE(writePng8(path, 8, 8, 3, std::vector<uint8_t>(8 * 8 * 3, 255)));
    Ref<Sprite> sprite(new Sprite(path.c_str()));
    // An RGB picture has no alpha to test, so the caller's setting must survive the draw. A list
    // that switched the test off at its end, as the one for a transparent picture does, would fail
    // here.
    glEnable(GL_ALPHA_TEST);
    sprite->draw();
    EXPECT_TRUE(glIsEnabled(GL_ALPHA_TEST));
    glDisable(GL_ALPHA_TEST);
}

TEST_F(SpriteTest, WindowSizedPictureIsShrunkForGLButDrawnAtItsOwnSize) {
    std::string path = dir.file("title.png");
    ASSERT_TRUE(
        writePng8(path, 288, 416, 3,
                  quadrants(288, 416, 3, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}})));
    Ref<Sprite> sprite(new Sprite(path.c_str()));
    int w = 0;
    int h = 0;
    ASSERT_EQ(sprite->texture()->size(&w, &h), 1);
    // Both sides go down to a power of two, 288 and 416 alike to 256. Only the texture shrinks;
    // the quad keeps the picture's own size.
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 256);
    sprite->draw();
    // The points are the middles of the quadrants, 288 / 4 = 72 and 416 / 4 = 104 in from the
    // sides, far from the seams where scaling mixes colours.
    EXPECT_EQ(rgb(72, 312), Red);
    EXPECT_EQ(rgb(216, 312), Green);
    EXPECT_EQ(rgb(72, 104), Blue);
    EXPECT_EQ(rgb(216, 104), Yellow);
    // Every corner of the window is covered.
    EXPECT_NE(rgb(0, 0), Black);
    EXPECT_NE(rgb(287, 0), Black);
    EXPECT_NE(rgb(0, 415), Black);
    EXPECT_NE(rgb(287, 415), Black);
}

TEST_F(SpriteTest, SpriteWithoutAPictureDrawsNothing) {
    // Neither file is ever written, so the loads fail whatever the extension.
    const char* names[] = {"missing.png", "notes.txt"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string path = dir.file(name);
        Ref<Sprite> sprite(new Sprite(path.c_str()));
        EXPECT_EQ(sprite->displayList(), 0u);
        EXPECT_EQ(sprite->load(path.c_str()), 0);
        // Having nothing to draw is no failure: draw still returns 1, although load returned 0.
        EXPECT_EQ(sprite->draw(0.016f), 1);
        // A grid of 18 by 26 points; a stray quad 16 pixels or more on each side could not slip
        // between them.
        for (int x = 0; x < 288; x += 16) {
            for (int y = 0; y < 416; y += 16) {
                ASSERT_EQ(rgb(x, y), Black) << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(SpriteTest, ListStillDrawsAfterTheTextureIsUploadedAgain) {
    std::string path = dir.file("ball.png");
    ASSERT_TRUE(writePng8(path, 16, 16, 3, std::vector<uint8_t>(16 * 16 * 3, 255)));
    Ref<Sprite> sprite(new Sprite(path.c_str()));
    // A green tint tells the pictures apart: white texels come out green, black ones stay black.
    glColor3f(0.0f, 1.0f, 0.0f);
    // Another holder changes a setting; the next textureId re-uploads.
    sprite->texture()->setRepeatS();
    sprite->texture()->textureId();
    // Rebuilding another texture's storage would take the freed name.
    std::string other = dir.file("other.png");
    // The black picture is what gives the check its force. Binding a deleted name alone makes an
    // empty texture, and GL then draws as if texturing were off, in plain green, just what the
    // test expects.
    ASSERT_TRUE(writePng8(other, 16, 16, 3, std::vector<uint8_t>(16 * 16 * 3, 0)));
    FileTexture* black = acquireTexture(other.c_str());
    sprite->draw();
    EXPECT_EQ(rgb(143, 207), Green) << "the list binds a live texture of the right picture";
    // The texture was acquired by hand, without a sprite to hold it, so it has to be given back by
    // hand.
    releaseTexture(black);
}

TEST_F(SpriteTest, SpritesOfOnePathShareATextureAndGiveItBack) {
    std::string path = dir.file("ball.png");
    ASSERT_TRUE(writePng8(path, 8, 8, 4, std::vector<uint8_t>(8 * 8 * 4, 255)));
    GLuint id = 0;
    {
        Ref<Sprite> a(new Sprite(path.c_str()));
        Ref<Sprite> b(new Sprite(path.c_str()));
        EXPECT_EQ(a->texture(), b->texture());
        EXPECT_EQ(textureRegistry().uses(path.c_str()), 2);
        // The name is copied out because the sprites are gone after the block. Asking for it first
        // also matters to glIsTexture, which is true only once a name has been bound.
        id = a->texture()->textureId();
        EXPECT_TRUE(glIsTexture(id));
    }
    // Both sprites end with the block, so the count falls from 2 to 0 and the last one to go takes
    // the GL texture with it.
    EXPECT_EQ(textureRegistry().uses(path.c_str()), 0);
    EXPECT_FALSE(glIsTexture(id));
}

namespace {

// A soft puff with a clear border: what the outline cuts down.
std::vector<uint8_t> puffPicture(int size) {
    // The colours change from texel to texel, so a slip in the texture coordinates shows up as a
    // wrong colour. They fit a byte up to size 64, where green ends at 4 * 63 = 252; a larger size
    // would wrap.
    std::vector<uint8_t> pixels(static_cast<size_t>(size) * size * 4);
    const double centre = 0.5 * size - 0.5;
    const double radius = 0.4 * size;
    for (int v = 0; v < size; ++v) {
        for (int u = 0; u < size; ++u) {
            const double d = std::sqrt((u - centre) * (u - centre) + (v - centre) * (v - centre));
            // Alpha falls evenly from the centre to nothing at the radius. At size 64 the radius
            // is 25.6, so a distance of 12.8 gives 0.5, stored as 127.
            const double a = d >= radius ? 0.0 : 1.0 - d / radius;
            uint8_t* p = &pixels[(static_cast<size_t>(v) * size + u) * 4];
            p[0] = static_cast<uint8_t>(255 - 3 * u);
            p[1] = static_cast<uint8_t>(4 * v);
            p[2] = 180;
            p[3] = static_cast<uint8_t>(255.0 * a);
        }
    }
    return pixels;
}

// Rows go from the bottom up, pixel (x, y) at index y * 288 + x, so two results can be compared
// index by index.
std::vector<uint32_t> windowPixels(const GLTestContext& ctx) {
    std::vector<uint32_t> pixels;
    for (int y = 0; y < 416; ++y) {
        for (int x = 0; x < 288; ++x) {
            pixels.push_back(ctx.pixel(x, y));
        }
    }
    return pixels;
}

}  // namespace

// Copies turned, scaled and overlapping, added up as smoke is: drawn through
// the outline, and as whole quads with the alpha test by hand. The whole quad
// costs more fill for the same picture.
TEST_F(SpriteTest, OutlinedCopiesDrawTheSamePictureAsWholeQuads) {
    std::string path = dir.file("puff.png");
    ASSERT_TRUE(writePng8(path, 64, 64, 4, puffPicture(64)));
    Ref<Sprite> sprite(new Sprite(path.c_str()));
    struct Copy {
        float x, y, angle, scale, alpha;
    };
    const Copy copies[] = {
        {0.0f, 0.0f, 0.0f, 1.0f, 1.0f},      {10.5f, -7.25f, 33.0f, 2.5f, 0.6f},
        {-60.0f, 90.0f, 290.0f, 4.0f, 0.3f}, {80.0f, -150.0f, 181.0f, 1.3f, 0.9f},
        {-20.0f, 20.0f, 47.5f, 6.0f, 0.2f},
    };
    glEnable(GL_BLEND);
    // Each copy adds its colour times its alpha. A texel of alpha 0 adds nothing, which is why
    // cutting it away can leave the sum unchanged.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);

    ASSERT_EQ(sprite->beginQuads(), 1);
    for (const Copy& c : copies) {
        // The tint is set before each addQuad, as every copy in the batch has its own alpha.
        glColor4f(0.3f, 0.8f, 0.5f, c.alpha);
        sprite->addQuad(c.x, c.y, c.angle, c.scale);
    }
    sprite->endQuads();
    // Each copy again, mirrored and in another colour, through the
    // transform: the display list's way.
    auto placeEach = [&](float flip, float r, float g, auto drawOne) {
        for (const Copy& c : copies) {
            glPushMatrix();
            // GL applies the last transform to the vertices first: scale, then turn, then move, so
            // x and y stay in pixels at any scale. Flip mirrors only the position: the second copy
            // moves from y -7.25 to 7.25 but is still turned by 33 degrees.
            glTranslatef(c.x, flip * c.y, 0.0f);
            glRotatef(c.angle, 0.0f, 0.0f, 1.0f);
            glScalef(c.scale, c.scale, 1.0f);
            glColor4f(r, g, 0.5f, c.alpha);
            drawOne();
            glPopMatrix();
        }
    };
    placeEach(-1.0f, 0.8f, 0.3f, [&]() { sprite->draw(); });
    // The window has to be read before the clear below wipes it for the second drawing.
    const std::vector<uint32_t> outlined = windowPixels(ctx);

    glClear(GL_COLOR_BUFFER_BIT);
    const float half = 32.0f;
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, sprite->texture()->textureId());
    auto wholeQuad = [&]() {
        // The strip goes right top, left top, right bottom, left bottom, two triangles sharing a
        // diagonal. Texture row 0 is the picture's top, so t is 0 at the upper edge.
        glBegin(GL_TRIANGLE_STRIP);
        glTexCoord2f(1.0f, 0.0f);
        glVertex2f(half, half);
        glTexCoord2f(0.0f, 0.0f);
        glVertex2f(-half, half);
        glTexCoord2f(1.0f, 1.0f);
        glVertex2f(half, -half);
        glTexCoord2f(0.0f, 1.0f);
        glVertex2f(-half, -half);
        glEnd();
    };
    // The same positions and tint as the addQuad batch, now placed by GL's matrices, so the
    // batch's own turning and scaling is checked too. The order of the two groups matches the
    // first drawing.
    placeEach(1.0f, 0.3f, 0.8f, wholeQuad);
    placeEach(-1.0f, 0.8f, 0.3f, wholeQuad);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_BLEND);
    const std::vector<uint32_t> whole = windowPixels(ctx);

    int lit = 0;
    int differing = 0;
    int worst = 0;
    for (size_t i = 0; i < whole.size(); ++i) {
        lit += (whole[i] >> 8) != 0;
        // Shifts 8, 16 and 24 pick the three upper bytes; the lowest one is left out here and in
        // the lit count.
        for (int shift = 8; shift < 32; shift += 8) {
            const int d = std::abs(static_cast<int>((outlined[i] >> shift) & 255) -
                                   static_cast<int>((whole[i] >> shift) & 255));
            worst = std::max(worst, d);
            differing += d != 0 && shift == 8;
        }
    }
    // Two black windows would agree perfectly, so more than 20000 of the 119808 pixels must be lit
    // before the comparison means anything.
    EXPECT_GT(lit, 20000) << "the copies cover much of the window";
    // Other triangles interpolate the texture coordinates with other
    // rounding: a level now and then, as the play screen's test allows.
    EXPECT_LE(worst, 1) << differing << " pixels differ";
    EXPECT_LE(differing, lit / 1000);
}

// Texel for pixel, a white tint may take the picture as it is; any other tint
// or texture mode must still apply, and the mode is left as it was.
TEST_F(SpriteTest, TexelForPixelDrawsKeepTheTintAndTheTextureMode) {
    std::string path = dir.file("white.png");
    ASSERT_TRUE(writePng8(path, 8, 8, 4, std::vector<uint8_t>(8 * 8 * 4, 255)));
    Ref<Sprite> sprite(new Sprite(path.c_str()));
    struct Case {
        GLint mode;
        float r, g, b;
        uint32_t expected;
    };
    // Modulate multiplies, so white texels take on the tint. Blend mixes from the tint to the
    // environment colour by the texel, and a white texel goes all the way: copying the picture
    // straight to the window would show white there instead of black.
    const Case cases[] = {
        {GL_MODULATE, 1.0f, 1.0f, 1.0f, White},
        {GL_MODULATE, 0.0f, 1.0f, 0.0f, Green},
        {GL_MODULATE, 1.0f, 1.0f, 0.0f, Yellow},
        {GL_BLEND, 1.0f, 1.0f, 1.0f, Black},  // white texels take the (black) env colour
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        glClear(GL_COLOR_BUFFER_BIT);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, c.mode);
        glColor4f(c.r, c.g, c.b, 1.0f);
        // The answer must be 1 before drawTexelPerPixel is called. Eight texels centred between
        // pixels 143 and 144 cover 140 to 147 exactly, so no texel straddles two pixels.
        ASSERT_EQ(sprite->texelPerPixel(0.0f, 0.0f, 288, 416), 1);
        sprite->drawTexelPerPixel();
        EXPECT_EQ(rgb(143, 207), c.expected);
        GLint after = 0;
        glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &after);
        EXPECT_EQ(after, c.mode);
    }
    // Modulate and white are GL's own starting values.
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
