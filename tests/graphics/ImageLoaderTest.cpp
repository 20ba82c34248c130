/*
 * Checks how ImageLoader picks a decoder from a file name and how loaded images are shared.
 * create() hands back an image that the test ends with release(), while acquire() is paired with
 * releaseShared() and shows up in imageRegistry() under the path. The tests write small pictures
 * into a temporary directory, then compare the pointers, formats and counts that come back.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphics/ImageLoader_internal.h"
#include "graphics/ImageRegistry_internal.h"
#include "graphics/JpegImage_internal.h"
#include "graphics/PngImage_internal.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"

TEST(ImageLoaderTest, ChoosesTheDecoderByExtension) {
    TempDir dir;
    std::vector<uint8_t> rgb(4 * 4 * 3, 200);
    enum Kind { Png, Jpeg, Nothing };
    struct Case {
        const char* file;
        Kind kind;
    };
    // Case does not matter, and a name with two different extensions goes by the last, so
    // j.jpg.png is a PNG. A doubled .png is refused, as is .jpeg, even though the file exists.
    const Case cases[] = {
        {"a.png", Png},   {"B.PNG", Png},      {"c.Png", Png},         {"d.jpg", Jpeg},
        {"E.JPG", Jpeg},  {"f.jpeg", Nothing}, {"g.png.png", Nothing}, {"h.png.bak", Nothing},
        {"png", Nothing}, {"i.gif", Nothing},  {"j.jpg.png", Png},
    };
    ImageLoader loader;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string path = dir.file(c.file);
        // Every file holds a real picture of the kind its last extension says.
        std::string last = path.substr(path.size() - 4);
        if (last == ".jpg" || last == ".JPG") {
            ASSERT_TRUE(writeJpeg(path, 4, 4, 3, rgb));
        } else {
            ASSERT_TRUE(writePng8(path, 4, 4, 3, rgb));
        }
        Image* image = loader.create(path.c_str());
        switch (c.kind) {
            case Png:
                // The cast also gives null for a null image, so the assertion ends the test before
                // format() is called on it.
                ASSERT_NE(dynamic_cast<PngImage*>(image), nullptr);
                EXPECT_EQ(image->format(), ImageFormat::Rgb);
                break;
            case Jpeg:
                ASSERT_NE(dynamic_cast<JpegImage*>(image), nullptr);
                EXPECT_EQ(image->format(), ImageFormat::Rgb);
                break;
            case Nothing:
                EXPECT_EQ(image, nullptr);
                break;
        }
        if (image) {
            image->release();
        }
    }
    EXPECT_EQ(loader.create(nullptr), nullptr);
}

TEST(ImageLoaderTest, SharesAnImageUntilItsLastHolderGivesItBack) {
    TempDir dir;
    std::string path = dir.file("ball.png");
    ASSERT_TRUE(writePng8(path, 2, 2, 4, std::vector<uint8_t>(16, 128)));
    ImageLoader loader;
    EXPECT_TRUE(imageRegistry().exists());
    Image* first = loader.acquire(path.c_str());
    Image* second = loader.acquire(path.c_str());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    EXPECT_EQ(first->referenceCount(), 2);
    EXPECT_EQ(imageRegistry().uses(path.c_str()), 2);
    // Both pointers name one object, so first stays valid here: the count drops from 2 to 1.
    second->releaseShared();
    EXPECT_EQ(imageRegistry().uses(path.c_str()), 1);
    EXPECT_EQ(first->referenceCount(), 1);
    first->releaseShared();
    // The last holder is gone, so from here only the registry is asked and first is not touched.
    EXPECT_EQ(imageRegistry().uses(path.c_str()), 0);
    EXPECT_EQ(imageRegistry().objectFor(path.c_str()), nullptr);
}

TEST(ImageLoaderTest, FailedImagesAreHandedOutUnshared) {
    TempDir dir;
    std::string missing = dir.file("missing.png");
    ImageLoader loader;
    Image* first = loader.acquire(missing.c_str());
    Image* second = loader.acquire(missing.c_str());
    ASSERT_NE(first, nullptr) << "a missing PNG still gives an (empty) image";
    ASSERT_NE(second, nullptr);
    // Two separate objects, each needing its own releaseShared() although the registry counts no
    // use of the path.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->format(), ImageFormat::None);
    EXPECT_EQ(imageRegistry().uses(missing.c_str()), 0);
    first->releaseShared();
    second->releaseShared();

    // Neither file exists, so the extension makes the difference: .png gives an empty image, .txt
    // gives null and leaves nothing to release.
    EXPECT_EQ(loader.acquire(dir.file("notes.txt").c_str()), nullptr);
    EXPECT_EQ(imageRegistry().uses(dir.file("notes.txt").c_str()), 0);
}
