#include <GL/gl.h>
#include <gtest/gtest.h>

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
    ASSERT_TRUE(
        writePng8(path, 32, 32, 3,
                  quadrants(32, 32, 3, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 0}})));
    Ref<Sprite> sprite(new Sprite(path.c_str()));
    ASSERT_NE(sprite->displayList(), 0u);
    sprite->draw();
    // The quad covers pixels 128..159 across and 192..223 up.
    EXPECT_EQ(rgb(135, 215), kRed);
    EXPECT_EQ(rgb(152, 215), kGreen);
    EXPECT_EQ(rgb(135, 200), kBlue);
    EXPECT_EQ(rgb(152, 200), kYellow);
    struct Edge {
        int x, y;
        uint32_t colour;
    };
    const Edge edges[] = {
        {128, 200, kBlue}, {127, 200, kBlack}, {159, 215, kGreen},  {160, 215, kBlack},
        {135, 223, kRed},  {135, 224, kBlack}, {152, 192, kYellow}, {152, 191, kBlack},
    };
    for (const Edge& e : edges) {
        EXPECT_EQ(rgb(e.x, e.y), e.colour) << "at " << e.x << ", " << e.y;
    }
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(SpriteTest, RowsThatAreNotWordAlignedDrawIntact) {
    std::string path = dir.file("tiny.png");
    ASSERT_TRUE(writePng8(path, 2, 2, 3, {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0}));
    Ref<Sprite> sprite(new Sprite(path.c_str()));
    sprite->draw();
    EXPECT_EQ(rgb(143, 208), kRed);
    EXPECT_EQ(rgb(144, 208), kGreen);
    EXPECT_EQ(rgb(143, 207), kBlue);
    EXPECT_EQ(rgb(144, 207), kYellow);
    EXPECT_EQ(rgb(142, 207), kBlack);
}

TEST_F(SpriteTest, TransparentTexelsAreNotDrawn) {
    std::string path = dir.file("half.png");
    ASSERT_TRUE(writePng8(
        path, 32, 32, 4,
        quadrants(32, 32, 4,
                  {{255, 0, 0, 255}, {255, 255, 255, 0}, {255, 0, 0, 255}, {255, 255, 255, 0}})));
    glClearColor(0.0f, 0.0f, 1.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    Ref<Sprite> sprite(new Sprite(path.c_str()));
    sprite->draw();
    EXPECT_EQ(rgb(135, 200), kRed);
    EXPECT_EQ(rgb(152, 200), kBlue) << "the transparent half leaves the background";
    EXPECT_EQ(rgb(152, 215), kBlue);
    EXPECT_FALSE(glIsEnabled(GL_ALPHA_TEST)) << "the list switches the alpha test off again";
    EXPECT_FALSE(glIsEnabled(GL_TEXTURE_2D));
}

TEST_F(SpriteTest, OpaquePictureLeavesTheAlphaTestAlone) {
    std::string path = dir.file("opaque.png");
    ASSERT_TRUE(writePng8(path, 8, 8, 3, std::vector<uint8_t>(8 * 8 * 3, 255)));
    Ref<Sprite> sprite(new Sprite(path.c_str()));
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
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 256);
    sprite->draw();
    EXPECT_EQ(rgb(72, 312), kRed);
    EXPECT_EQ(rgb(216, 312), kGreen);
    EXPECT_EQ(rgb(72, 104), kBlue);
    EXPECT_EQ(rgb(216, 104), kYellow);
    // Every corner of the window is covered.
    EXPECT_NE(rgb(0, 0), kBlack);
    EXPECT_NE(rgb(287, 0), kBlack);
    EXPECT_NE(rgb(0, 415), kBlack);
    EXPECT_NE(rgb(287, 415), kBlack);
}

TEST_F(SpriteTest, SpriteWithoutAPictureDrawsNothing) {
    const char* names[] = {"missing.png", "notes.txt"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string path = dir.file(name);
        Ref<Sprite> sprite(new Sprite(path.c_str()));
        EXPECT_EQ(sprite->displayList(), 0u);
        EXPECT_EQ(sprite->load(path.c_str()), 0);
        EXPECT_EQ(sprite->draw(0.016f), 1);
        for (int x = 0; x < 288; x += 16) {
            for (int y = 0; y < 416; y += 16) {
                ASSERT_EQ(rgb(x, y), kBlack) << "at " << x << ", " << y;
            }
        }
    }
}

TEST_F(SpriteTest, ListStillDrawsAfterTheTextureIsUploadedAgain) {
    std::string path = dir.file("ball.png");
    ASSERT_TRUE(writePng8(path, 16, 16, 3, std::vector<uint8_t>(16 * 16 * 3, 255)));
    Ref<Sprite> sprite(new Sprite(path.c_str()));
    glColor3f(0.0f, 1.0f, 0.0f);
    // Another holder changes a setting; the next textureId re-uploads.
    sprite->texture()->setRepeatS();
    sprite->texture()->textureId();
    // Rebuilding another texture's storage would take the freed name.
    std::string other = dir.file("other.png");
    ASSERT_TRUE(writePng8(other, 16, 16, 3, std::vector<uint8_t>(16 * 16 * 3, 0)));
    FileTexture* black = acquireTexture(other.c_str());
    sprite->draw();
    EXPECT_EQ(rgb(143, 207), kGreen) << "the list binds a live texture of the right picture";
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
        id = a->texture()->textureId();
        EXPECT_TRUE(glIsTexture(id));
    }
    EXPECT_EQ(textureRegistry().uses(path.c_str()), 0);
    EXPECT_FALSE(glIsTexture(id));
}
