/*
 * Checks how picture files turn into GL textures and how long those textures live. A texture test
 * typically writes a PNG, acquires a FileTexture by its path, asks for textureId() and compares
 * what GL reports with what was written. The GL queries read whatever is bound to GL_TEXTURE_2D,
 * so the id has to be bound first. Acquisitions are paired with releaseTexture(), and the last one
 * for a path deletes the GL texture and lets the image go. The rounding and resizing that precede
 * an upload are also tested on their own, through powerOfTwoEdge() and resizeImage().
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/ImageRegistry_internal.h"
#include "graphics/PngImage_internal.h"
#include "graphics/ResizeImage_internal.h"
#include "graphics/TextureRegistry.h"
#include "tests/graphics/DrawFixture.h"
#include "tests/support/PictureFiles.h"

// The answer is the largest power of two that exceeds neither n nor the cap, and never less than
// 1. So 255 gives 128, 416 capped at 256 gives 256, and 300 capped at 512 gives 256. Zero, a
// negative n and a cap of 0 all end at 1, so an edge is never empty.
TEST(PowerOfTwoEdgeTest, RoundsDownWithinTheCap) {
    struct Case {
        int n;
        int maxSize;
        int edge;
    };
    const Case cases[] = {
        {-5, 256, 1},    {0, 256, 1},        {1, 256, 1},     {2, 256, 2},     {3, 256, 2},
        {64, 256, 64},   {100, 256, 64},     {255, 256, 128}, {256, 256, 256}, {288, 256, 256},
        {416, 256, 256}, {100000, 256, 256}, {100, 64, 64},   {300, 512, 256}, {5, 0, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(powerOfTwoEdge(c.n, c.maxSize), c.edge) << c.n << " capped at " << c.maxSize;
    }
}

using TextureTest = DrawFixture;

namespace {

// Asks about level 0 of the texture currently bound, so the caller must bind one first. If GL
// rejects the query, v keeps its 0 and the size comparison fails.
GLint levelSize(GLenum what) {
    GLint v = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, what, &v);
    return v;
}

}  // namespace

// Each edge is rounded by itself, so 288 x 416 becomes 256 x 256 and the proportions are not kept.
TEST_F(TextureTest, LargePictureIsUploadedAtPowerOfTwoSize) {
    std::string path = dir.file("bg.png");
    ASSERT_TRUE(writePng8(path, 288, 416, 3, std::vector<uint8_t>(288 * 416 * 3, 70)));
    FileTexture* texture = acquireTexture(path.c_str());
    GLuint id = texture->textureId();
    ASSERT_NE(id, 0u);
    glBindTexture(GL_TEXTURE_2D, id);
    EXPECT_EQ(levelSize(GL_TEXTURE_WIDTH), 256);
    EXPECT_EQ(levelSize(GL_TEXTURE_HEIGHT), 256);
    int w = 0;
    int h = 0;
    // imageSize() still answers with the picture's size from before the rescale, while size()
    // below gives what was uploaded.
    ASSERT_EQ(texture->imageSize(&w, &h), 1);
    EXPECT_EQ(w, 288);
    EXPECT_EQ(h, 416);
    ASSERT_EQ(texture->size(&w, &h), 1);
    EXPECT_EQ(w, 256);
    EXPECT_EQ(h, 256);
    EXPECT_EQ(texture->format(), ImageFormat::Rgb);
    releaseTexture(texture);
}

TEST_F(TextureTest, PowerOfTwoPictureIsUploadedAsItIs) {
    std::string path = dir.file("small.png");
    std::vector<uint8_t> bytes(64 * 32 * 4);
    for (size_t i = 0; i < bytes.size(); ++i) {
        // 13 is odd, so any 256 consecutive bytes are all different, and a swapped channel or a
        // shifted pixel would show in the comparison.
        bytes[i] = static_cast<uint8_t>(i * 13);
    }
    ASSERT_TRUE(writePng8(path, 64, 32, 4, bytes));
    FileTexture* texture = acquireTexture(path.c_str());
    glBindTexture(GL_TEXTURE_2D, texture->textureId());
    EXPECT_EQ(levelSize(GL_TEXTURE_WIDTH), 64);
    EXPECT_EQ(levelSize(GL_TEXTURE_HEIGHT), 32);
    std::vector<uint8_t> back(bytes.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
    EXPECT_EQ(back, bytes);
    releaseTexture(texture);
}

TEST_F(TextureTest, RgbRowsThatAreNotWordAlignedUploadIntact) {
    // 2 x 2 RGB: rows of 6 bytes, which GL's default alignment would pad to 8.
    std::string path = dir.file("tiny.png");
    const std::vector<uint8_t> bytes = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 0};
    ASSERT_TRUE(writePng8(path, 2, 2, 3, bytes));
    // Set explicitly so that the upload has to cope with 4, and so that the check at the end has a
    // known value to find again.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    FileTexture* texture = acquireTexture(path.c_str());
    glBindTexture(GL_TEXTURE_2D, texture->textureId());
    std::vector<uint8_t> back(12);
    // With a pack alignment of 4, GL would start the second row at byte 8 and write up to byte 14,
    // past the end of this 12-byte buffer.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, back.data());
    EXPECT_EQ(back, bytes);
    GLint unpack = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &unpack);
    EXPECT_EQ(unpack, 4) << "the caller's alignment is put back";
    releaseTexture(texture);
}

TEST_F(TextureTest, ResizingReadsAndWritesTightRows) {
    // 3 x 2 RGB (9-byte rows): top row red, bottom row blue.
    std::string path = dir.file("rows.png");
    ASSERT_TRUE(writePng8(path, 3, 2, 3,
                          {255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255}));
    PngImage image(path.c_str());
    // Rows go from 9 bytes to 6. A reader or writer that padded them to multiples of 4 would take
    // the blue row from the wrong offset or leave a gap before it.
    ASSERT_EQ(resizeImage(&image, 2, 2), 1);
    int w = 0;
    int h = 0;
    ASSERT_EQ(image.size(&w, &h), 1);
    EXPECT_EQ(w, 2);
    EXPECT_EQ(h, 2);
    // Each source row has a single colour, so scaling across cannot change it; the blue row must
    // start exactly at byte 6.
    const std::vector<uint8_t> want = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255};
    EXPECT_EQ(std::vector<uint8_t>(image.pixels(), image.pixels() + 12), want);

    // An image that failed to load has no pixels to scale, so the resize reports 0.
    PngImage missing(dir.file("none.png").c_str());
    EXPECT_EQ(resizeImage(&missing, 2, 2), 0);
}

TEST_F(TextureTest, ResizingKeepsTheFormatAndTheFlatColours) {
    std::string path = dir.file("bg.png");
    // The blue quadrant has zero alpha yet must come back with its blue intact, so colour may not
    // be multiplied by alpha on the way.
    ASSERT_TRUE(writePng8(
        path, 288, 416, 4,
        quadrants(288, 416, 4,
                  {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 0}, {255, 255, 0, 128}})));
    PngImage image(path.c_str());
    ASSERT_EQ(resizeImage(&image, 256, 256), 1);
    EXPECT_EQ(image.format(), ImageFormat::Rgba);
    const unsigned char* p = image.pixels();
    // Tight RGBA rows: (245, 10) starts at byte (10 * 256 + 245) * 4 = 11220. The points sampled
    // lie far from the borders at 128, where neighbouring colours may blend.
    auto at = [&](int x, int y) {
        return std::vector<uint8_t>(p + (y * 256 + x) * 4, p + (y * 256 + x) * 4 + 4);
    };
    EXPECT_EQ(at(10, 10), (std::vector<uint8_t>{255, 0, 0, 255}));
    EXPECT_EQ(at(245, 10), (std::vector<uint8_t>{0, 255, 0, 255}));
    EXPECT_EQ(at(10, 245), (std::vector<uint8_t>{0, 0, 255, 0}));
    EXPECT_EQ(at(245, 245), (std::vector<uint8_t>{255, 255, 0, 128}));
}

TEST_F(TextureTest, ReuploadKeepsTheTextureId) {
    std::string path = dir.file("ball.png");
    ASSERT_TRUE(writePng8(path, 4, 4, 4, std::vector<uint8_t>(64, 200)));
    FileTexture* texture = acquireTexture(path.c_str());
    GLuint first = texture->textureId();
    ASSERT_NE(first, 0u);
    EXPECT_EQ(texture->dirty(), 0);
    // Changing a wrap setting only marks the texture dirty; the next textureId() brings GL up to
    // date under the same id, so ids handed out earlier stay valid.
    texture->setClampS();
    texture->setClampT();
    EXPECT_EQ(texture->dirty(), 1);
    GLuint second = texture->textureId();
    EXPECT_EQ(second, first);
    EXPECT_TRUE(glIsTexture(first));
    glBindTexture(GL_TEXTURE_2D, second);
    GLint wrap = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE) << "the new settings reached GL";
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &wrap);
    EXPECT_EQ(wrap, GL_CLAMP_TO_EDGE);
    releaseTexture(texture);
    EXPECT_FALSE(glIsTexture(first)) << "the last give-back deletes the GL texture";
}

TEST_F(TextureTest, FailedPictureGivesATextureWithoutGLObjectOrSize) {
    const char* names[] = {"missing.png", "broken.png", "notes.txt"};
    // Only this one of the three files is written. It opens with the real PNG signature, so
    // looking at the signature alone would not reveal that it is broken.
    dir.write("broken.png", "\x89PNG\r\n\x1a\n garbage");
    for (const char* name : names) {
        SCOPED_TRACE(name);
        std::string path = dir.file(name);
        FileTexture* texture = acquireTexture(path.c_str());
        ASSERT_NE(texture, nullptr) << "every path gives a texture";
        EXPECT_EQ(textureRegistry().uses(path.c_str()), 1);
        EXPECT_EQ(texture->textureId(), 0u);
        // Asked twice, because a failed load must keep answering 0 on later calls too.
        EXPECT_EQ(texture->textureId(), 0u);
        // Values no size can have: they show that a failing call leaves its output arguments
        // untouched.
        int w = -3;
        int h = -3;
        EXPECT_EQ(texture->imageSize(&w, &h), 0);
        EXPECT_EQ(texture->size(&w, &h), 0);
        EXPECT_EQ(w, -3);
        EXPECT_EQ(h, -3);
        EXPECT_EQ(texture->format(), ImageFormat::None);
        EXPECT_EQ(texture->pixels(), nullptr);
        EXPECT_EQ(texture->load(path.c_str()), 0);
        releaseTexture(texture);
        EXPECT_EQ(textureRegistry().uses(path.c_str()), 0);
    }
}

TEST_F(TextureTest, RegistrySharesOneTexturePerPathUntilTheLastGiveBack) {
    std::string path = dir.file("ball.png");
    std::string upper = dir.file("BALL.png");
    ASSERT_TRUE(writePng8(path, 4, 4, 3, std::vector<uint8_t>(48, 10)));
    ASSERT_TRUE(writePng8(upper, 4, 4, 3, std::vector<uint8_t>(48, 20)));
    FileTexture* first = acquireTexture(path.c_str());
    FileTexture* second = acquireTexture(path.c_str());
    FileTexture* other = acquireTexture(upper.c_str());
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other) << "letter case makes another path";
    EXPECT_EQ(first->referenceCount(), 2);
    EXPECT_EQ(textureRegistry().uses(path.c_str()), 2);
    EXPECT_EQ(imageRegistry().uses(path.c_str()), 1) << "the texture holds one use of its image";
    // Taken while the texture is alive; after the last release only the saved id and the path can
    // still be asked about.
    GLuint id = first->textureId();

    // Both pointers name one object, so giving back second leaves first usable with one reference.
    releaseTexture(second);
    EXPECT_EQ(first->referenceCount(), 1);
    EXPECT_EQ(textureRegistry().uses(path.c_str()), 1);
    EXPECT_TRUE(glIsTexture(id));
    releaseTexture(first);
    EXPECT_EQ(textureRegistry().uses(path.c_str()), 0);
    EXPECT_EQ(textureRegistry().objectFor(path.c_str()), nullptr);
    EXPECT_EQ(imageRegistry().uses(path.c_str()), 0) << "the image went with its texture";
    EXPECT_FALSE(glIsTexture(id));
    releaseTexture(other);
    // Giving back a null texture must be accepted.
    releaseTexture(nullptr);
}
