// Picture sets: sprites and tile grids show the set of the process-wide
// picture scale at the scale-1 picture's size in view units, switch sets
// when the scale changes, free the old set's textures, and fall back to the
// scale-1 picture where a set lacks it.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "graphics/PictureScale.h"
#include "graphics/Sprite.h"
#include "graphics/TextureRegistry.h"
#include "graphics/TileGrid.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"

namespace {

// Colours are written 0xRRGGBB, the form rgb() returns.
constexpr uint32_t Red = 0xff0000;
constexpr uint32_t Green = 0x00ff00;
constexpr uint32_t Blue = 0x0000ff;
constexpr uint32_t Black = 0x000000;

// A view of 288 x 416 units shown twice as large, as on a 576 x 832 window:
// two pixels a unit, origin at the centre, +y up.
class PictureScaleTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(ctx);
        glViewport(0, 0, 576, 832);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-144.0, 144.0, -208.0, 208.0, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        // White multiplied by a texel gives the texel, and with blending off nothing is mixed into
        // it. That lets the tests compare pixels exactly.
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glAlphaFunc(GL_GREATER, 0.0f);
        glDisable(GL_BLEND);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        clear();
        picture = dir.file("p.png");
        picture2x = dir.file("2x/p.png");
        std::filesystem::create_directories(dir.file("2x"));
        // The scale-1 picture is plain red; the 2x one holds detail no
        // magnified 8 x 8 picture can show: a checkerboard of single pixels.
        ASSERT_TRUE(writePng8(picture, 8, 8, 3, solid(8, Red)));
        ASSERT_TRUE(writePng8(picture2x, 16, 16, 3, checkerboard(16)));
    }
    void TearDown() override {
        if (ctx.ok()) {
            // The scale outlives the test that set it. Without this a later test would start with
            // another picture set.
            setPictureScale(1);
        }
    }

    static std::vector<uint8_t> solid(int side, uint32_t colour) {
        std::vector<uint8_t> bytes;
        for (int i = 0; i < side * side; ++i) {
            bytes.push_back(static_cast<uint8_t>(colour >> 16));
            bytes.push_back(static_cast<uint8_t>(colour >> 8));
            bytes.push_back(static_cast<uint8_t>(colour));
        }
        return bytes;
    }
    // Neighbours differ in both directions, so a shift by one pixel is noticed. So is a vertical
    // flip on an even side: pixel (0, 0) is blue, but row 15 would put green there.
    static uint32_t checkerColour(int x, int y) { return (x + y) % 2 ? Green : Blue; }
    static std::vector<uint8_t> checkerboard(int side) {
        std::vector<uint8_t> bytes;
        for (int y = 0; y < side; ++y) {
            for (int x = 0; x < side; ++x) {
                uint32_t c = checkerColour(x, y);
                bytes.push_back(static_cast<uint8_t>(c >> 16));
                bytes.push_back(static_cast<uint8_t>(c >> 8));
                bytes.push_back(static_cast<uint8_t>(c));
            }
        }
        return bytes;
    }
    void clear() {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    // The low byte of a pixel is its alpha, which the shift drops: 0xff0000ff becomes 0xff0000.
    uint32_t rgb(int x, int y) const { return ctx.pixel(x, y) >> 8; }

    // An 8 x 8 unit quad at the origin covers window pixels 280..295 both
    // ways; picture pixel (x, y), counted from the top, is window pixel
    // (280 + x, 423 - y) for a 16 x 16 picture.
    void expectChecker() {
        // The offsets come from two pixels a unit: the left edge at -4 is (-4 + 144) * 2 = 280,
        // and the top edge at 4 is (4 + 208) * 2 = 424, so row 423 is the highest one covered. A
        // failed ASSERT_EQ leaves only this helper, and the calling test goes on.
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                ASSERT_EQ(rgb(280 + x, 423 - y), checkerColour(x, y))
                    << "picture pixel " << x << ", " << y;
            }
        }
        expectEightUnitsWide();
    }
    void expectSolid(uint32_t colour) {
        // The same square as in expectChecker. One colour has no direction, so the order of the
        // rows does not matter here.
        for (int y = 408; y < 424; ++y) {
            for (int x = 280; x < 296; ++x) {
                ASSERT_EQ(rgb(x, y), colour) << "window pixel " << x << ", " << y;
            }
        }
        expectEightUnitsWide();
    }
    // Nothing drawn just outside the 16 x 16 pixels.
    void expectEightUnitsWide() {
        // Checks the columns and rows that touch the square on its four sides. A 16 x 16 picture
        // drawn at one unit for each of its pixels would spill into them.
        for (int i = 0; i < 16; ++i) {
            EXPECT_EQ(rgb(279, 408 + i), Black);
            EXPECT_EQ(rgb(296, 408 + i), Black);
            EXPECT_EQ(rgb(280 + i, 407), Black);
            EXPECT_EQ(rgb(280 + i, 424), Black);
        }
    }

    GLTestContext ctx{576, 832};
    TempDir dir;
    std::string picture;
    std::string picture2x;
};

}  // namespace

TEST(PicturePaths, EachSetLivesInAFolderBesideTheSmallestPictures) {
    struct Case {
        const char* picture;
        int scale;
        const char* expected;  // null: does not fit
        // The size of the buffer, which must also hold the terminating null. "/a/2x/b.png" has 11
        // characters, so it fits in 12 and is refused in 11. In the same way "/a/b.png" at scale 1
        // needs 9 and is refused in 8.
        int room;
    };
    const Case cases[] = {
        {"/game/data/images/title.png", 2, "/game/data/images/2x/title.png", 64},
        {"/game/data/images/title.png", 4, "/game/data/images/4x/title.png", 64},
        {"/game/data/images/title.png", 1, "/game/data/images/title.png", 64},
        {"title.png", 3, "3x/title.png", 64},
        {"/a/b.png", 2, "/a/2x/b.png", 12},
        {"/a/b.png", 2, nullptr, 11},
        {"/a/b.png", 1, nullptr, 8},
    };
    for (const Case& c : cases) {
        char out[64];
        // The filler shows whether a refused call touched the buffer, and it leaves no stray null
        // that could end a string by luck.
        std::memset(out, '#', sizeof out);
        int done = scaledPicturePath(c.picture, c.scale, out, c.room);
        if (c.expected) {
            ASSERT_EQ(done, 1) << c.picture << " at " << c.scale;
            EXPECT_STREQ(out, c.expected);
        } else {
            EXPECT_EQ(done, 0) << c.picture << " at " << c.scale << " in " << c.room;
            EXPECT_EQ(out[0], '#') << "nothing written";
        }
    }
}

TEST_F(PictureScaleTest, ScaleStaysWithinTheSetsPainted) {
    // asked[i] pairs with taken[i]. Anything below 1 becomes 1 and anything above 4 becomes 4; the
    // values between are kept.
    const int asked[] = {0, -3, 1, 2, 3, 4, 5, 40};
    const int taken[] = {1, 1, 1, 2, 3, 4, 4, 4};
    for (size_t i = 0; i < sizeof asked / sizeof asked[0]; ++i) {
        setPictureScale(asked[i]);
        EXPECT_EQ(currentPictureScale(), taken[i]) << "asked " << asked[i];
    }
}

TEST_F(PictureScaleTest, AtScaleTwoASpriteShowsTheFinePictureAtTheSameViewSize) {
    // The scale is set before the sprite exists, so this covers the choice made when a sprite is
    // created. Changing the scale under living sprites is tested separately below.
    setPictureScale(2);
    Ref<Sprite> sprite(new Sprite(picture.c_str()));
    EXPECT_STREQ(sprite->texture()->name(), picture2x.c_str());
    EXPECT_EQ(sprite->pictureSet(), 2);
    sprite->draw();
    expectChecker();
}

TEST_F(PictureScaleTest, ASetWithoutThePictureFallsBackToTheSmallestOne) {
    // SetUp wrote this file, so it has to go before the sprite looks for it.
    std::filesystem::remove(picture2x);
    setPictureScale(2);
    Ref<Sprite> sprite(new Sprite(picture.c_str()));
    EXPECT_STREQ(sprite->texture()->name(), picture.c_str());
    // The set reported is the one really shown, not the one asked for.
    EXPECT_EQ(sprite->pictureSet(), 1);
    EXPECT_EQ(textureRegistry().uses(picture2x.c_str()), 0) << "the missing file is not held";
    sprite->draw();
    expectSolid(Red);
}

TEST_F(PictureScaleTest, SwitchingScaleSwitchesEverySpriteAndFreesTheOldSet) {
    Ref<Sprite> first(new Sprite(picture.c_str()));
    Ref<Sprite> second(new Sprite(picture.c_str()));
    // Only the number is kept. After the switch the sprite points to another texture, and this id
    // is the one way left to ask GL about the old one.
    unsigned int smallId = first->texture()->textureId();
    ASSERT_TRUE(glIsTexture(smallId));
    // Both sprites share one texture, which counts two uses. It can be freed only when the second
    // sprite lets go.
    EXPECT_EQ(textureRegistry().uses(picture.c_str()), 2);
    first->draw();
    expectSolid(Red);

    // Nothing is called on the sprites themselves: changing the scale has to reach each living
    // sprite.
    setPictureScale(2);
    for (Sprite* s : {first.get(), second.get()}) {
        EXPECT_STREQ(s->texture()->name(), picture2x.c_str());
        EXPECT_EQ(s->pictureSet(), 2);
    }
    EXPECT_EQ(first->texture(), second->texture()) << "the new set is shared too";
    EXPECT_EQ(textureRegistry().uses(picture.c_str()), 0);
    // glGenTextures may hand out a freed number again, so this check also depends on the new
    // texture having been made before the old one is deleted.
    EXPECT_FALSE(glIsTexture(smallId)) << "the old set's texture is deleted";
    EXPECT_EQ(textureRegistry().uses(picture2x.c_str()), 2);
    // The first sprite has already painted this square red. Clearing makes sure that what is
    // checked next comes from the second sprite.
    clear();
    second->draw();
    expectChecker();

    unsigned int largeId = first->texture()->textureId();
    setPictureScale(1);
    EXPECT_EQ(textureRegistry().uses(picture2x.c_str()), 0);
    EXPECT_FALSE(glIsTexture(largeId));
    clear();
    first->draw();
    expectSolid(Red);
}

TEST_F(PictureScaleTest, TileGridCellsFollowTheScale) {
    std::string plainPath = dir.file("plain.png");
    std::filesystem::create_directories(dir.file("2x"));
    ASSERT_TRUE(writePng8(plainPath, 8, 8, 3, solid(8, Red)));
    // This picture has a 2x version too. If its cell stays as it is, that is because of how the
    // texture was acquired and not because a file was lacking.
    ASSERT_TRUE(writePng8(dir.file("2x/plain.png"), 16, 16, 3, checkerboard(16)));
    Ref<TileGrid> grid(new TileGrid(2, 1, 1));
    FileTexture* followed = acquirePicture(picture.c_str(), 1, nullptr);
    FileTexture* plain = acquireTexture(plainPath.c_str());
    grid->setCellTexture(0, 0, followed);
    grid->setCellTexture(1, 0, plain);
    // The grid holds its own uses by now. Giving back the ones taken here lets the count of the
    // red picture fall to 0 once the grid switches.
    releaseTexture(followed);
    releaseTexture(plain);

    setPictureScale(2);
    EXPECT_STREQ(grid->cellTexture(0, 0)->name(), picture2x.c_str());
    EXPECT_STREQ(grid->cellTexture(1, 0)->name(), plainPath.c_str())
        << "a texture not made as a picture of the sets stays";
    EXPECT_EQ(textureRegistry().uses(picture.c_str()), 0);
    // The left cell spans view units -8..0 across and -4..4 up.
    glPushMatrix();
    // The two cells share 16 x 8 units, so each is 8 x 8 like the sprite. The left one starts at
    // window column (-8 + 144) * 2 = 272.
    glScalef(16.0f, 8.0f, 1.0f);
    grid->draw();
    glPopMatrix();
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(rgb(272 + x, 423 - y), checkerColour(x, y)) << x << ", " << y;
        }
    }
}

TEST_F(PictureScaleTest, TheLargestSetsPicturesUploadWhole) {
    std::string path = dir.file("wide.png");
    ASSERT_TRUE(writePng8(path, 1024, 512, 3, std::vector<uint8_t>(1024 * 512 * 3, 90)));
    FileTexture* texture = acquireTexture(path.c_str());
    glBindTexture(GL_TEXTURE_2D, texture->textureId());
    GLint w = 0;
    GLint h = 0;
    // Asks GL for the size it stored, not the size of the file, so a picture shrunk before the
    // upload would be caught.
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 512);
    releaseTexture(texture);
}

// Three times a power of two is none: the 3x set is uploaded texel for texel
// where OpenGL takes any size (Mesa does), not scaled down to the power of
// two below. A texture made outside the sets keeps the old rounding.
TEST_F(PictureScaleTest, TheThreefoldSetUploadsTexelForTexel) {
    std::filesystem::create_directories(dir.file("3x"));
    ASSERT_TRUE(writePng8(dir.file("3x/p.png"), 24, 24, 3, checkerboard(24)));
    ASSERT_TRUE(writePng8(dir.file("plain24.png"), 24, 24, 3, checkerboard(24)));
    struct Case {
        // Acquired in the list below and given back at the end of each turn of the loop.
        FileTexture* texture;
        int edge;
    } cases[] = {
        {acquirePicture(picture.c_str(), 3, nullptr), 24},
        {acquireTexture(dir.file("plain24.png").c_str()), 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.texture->name());
        glBindTexture(GL_TEXTURE_2D, c.texture->textureId());
        GLint w = 0;
        GLint h = 0;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
        EXPECT_EQ(w, c.edge);
        EXPECT_EQ(h, c.edge);
        // Besides picking out the texture that was not rounded, the guard protects the buffer:
        // glGetTexImage writes the whole level, however large it is.
        if (w == 24 && h == 24) {
            std::vector<uint8_t> texels(24 * 24 * 3);
            // Asks for rows without padding, as checkerboard() builds them. Rows of 24 * 3 = 72
            // bytes need none at the default alignment of 4 either, but other widths could.
            glPixelStorei(GL_PACK_ALIGNMENT, 1);
            glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
            EXPECT_EQ(texels, checkerboard(24)) << "no texel resampled";
        }
        releaseTexture(c.texture);
    }
}
