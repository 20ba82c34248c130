#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "graphics/ImageLoader_internal.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextLines.h"

// A picture that cannot be loaded leaves an empty image, and the player reads
// why on standard error: one line per file, however many holders ask for it.

namespace {

// Everything written to standard error while two holders acquire path, the
// way two sprites of one picture do, and both give it back. A failed picture
// is never shared, so each holder makes the decoder try the file.
std::string stderrOfTwoHolders(const std::string& path, bool* loaded) {
    ImageLoader loader;
    testing::internal::CaptureStderr();
    Image* first = loader.acquire(path.c_str());
    Image* second = loader.acquire(path.c_str());
    std::string written = testing::internal::GetCapturedStderr();
    *loaded = first && second && first->format() != ImageFormat::None &&
              second->format() != ImageFormat::None;
    if (first) {
        first->releaseShared();
    }
    if (second) {
        second->releaseShared();
    }
    return written;
}

std::string pngBytes(const TempDir& dir) {
    std::string path = dir.file("made.png");
    writePng8(path, 4, 4, 3, std::vector<uint8_t>(4 * 4 * 3, 90));
    return readFile(path);
}

std::string jpegBytes(const TempDir& dir) {
    std::string path = dir.file("made.jpg");
    writeJpeg(path, 16, 16, 3,
              quadrants(16, 16, 3, {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {9, 9, 9}}));
    return readFile(path);
}

}  // namespace

TEST(BadPictureReportTest, EachBadFileIsReportedOnceWithItsPathAndReason) {
    TempDir dir;
    std::string png = pngBytes(dir);
    std::string jpeg = jpegBytes(dir);
    ASSERT_GT(png.size(), 60u);
    ASSERT_GT(jpeg.size(), 200u);
    std::string corruptPng = png;
    corruptPng[png.find("IDAT") + 6] ^= 0x5a;

    struct BadFile {
        const char* name;
        bool exists;
        std::string bytes;
        const char* reason;  // a part of libpng's, libjpeg's or the system's words
    };
    const BadFile cases[] = {
        {"missing.png", false, "", "No such file or directory"},
        {"missing.jpg", false, "", "No such file or directory"},
        {"corrupt.png", true, corruptPng, "IDAT"},
        {"short.png", true, png.substr(0, png.size() / 2), ""},
        {"text.png", true, "this is no picture", "not a PNG file"},
        {"corrupt.jpg", true, jpeg.substr(0, jpeg.size() / 2), "JPEG"},
        {"png-inside.jpg", true, png, "Not a JPEG file"},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.exists ? dir.write(c.name, c.bytes) : dir.file(c.name);
        bool loaded = true;
        std::vector<std::string> lines = linesOf(stderrOfTwoHolders(path, &loaded));
        EXPECT_FALSE(loaded);
        ASSERT_EQ(lines.size(), 1u) << "one line for the file, not one a holder";
        const std::string start = "trimarble: cannot load " + path + ": ";
        ASSERT_EQ(lines[0].compare(0, start.size(), start), 0) << lines[0];
        std::string reason = lines[0].substr(start.size());
        EXPECT_FALSE(reason.empty());
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;

        // Asked for again later, by a new holder: still said only once.
        bool again = true;
        EXPECT_EQ(stderrOfTwoHolders(path, &again), "");
        EXPECT_FALSE(again);
    }
}

TEST(BadPictureReportTest, GoodPicturesSayNothing) {
    TempDir dir;
    std::string png = dir.write("good.png", pngBytes(dir));
    std::string jpeg = dir.write("good.jpg", jpegBytes(dir));
    for (const std::string& path : {png, jpeg}) {
        SCOPED_TRACE(path);
        bool loaded = false;
        EXPECT_EQ(stderrOfTwoHolders(path, &loaded), "");
        EXPECT_TRUE(loaded);
    }
}
