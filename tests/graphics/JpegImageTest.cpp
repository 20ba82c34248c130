/*
 * Writes small JPEG files with known pixels into a temporary directory, loads them through
 * JpegImage and compares format, size, name and pixels with what was written. Because JPEG is
 * lossy, colours are checked within a tolerance at the centres of flat areas. Damaged files are
 * made by patching or cutting the bytes of one good file, and expectUnloaded then states what an
 * image looks like after a failed load. The remaining tests cover the size limit of 8192 pixels a
 * side and a failed reload over a loaded picture.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/JpegImage_internal.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"

namespace {

// What a failed load must leave behind. everLoaded is for an image that held a picture before: its
// name survives the failure, so the null check on name() is left out.
void expectUnloaded(JpegImage& image, bool everLoaded = false) {
    EXPECT_EQ(image.format(), ImageFormat::None);
    EXPECT_EQ(image.pixels(), nullptr);
    // No picture has a size of -7, so finding it unchanged shows that a refused size() did not
    // write to the caller's variables.
    int w = -7;
    int h = -7;
    EXPECT_EQ(image.size(&w, &h), 0);
    EXPECT_EQ(w, -7);
    EXPECT_EQ(h, -7);
    if (!everLoaded) {
        EXPECT_EQ(image.name(), nullptr);
    }
    EXPECT_EQ(image.setAlphaMode(1), 0);
}

// Flat 8 x 8 blocks survive JPEG at quality 100 almost exactly.
constexpr int Tolerance = 4;

}  // namespace

TEST(JpegImageTest, ColourPictureDecodesToRgbRowsTopFirst) {
    TempDir dir;
    std::string path = dir.file("colour.jpg");
    const std::vector<std::vector<uint8_t>> colours = {
        {230, 20, 20}, {20, 200, 30}, {30, 40, 220}, {240, 240, 40}};
    ASSERT_TRUE(writeJpeg(path, 32, 16, 3, quadrants(32, 16, 3, colours)));
    JpegImage image(path.c_str());
    ASSERT_EQ(image.format(), ImageFormat::Rgb);
    int w = 0;
    int h = 0;
    ASSERT_EQ(image.size(&w, &h), 1);
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    EXPECT_STREQ(image.name(), path.c_str());
    // The middle of each quadrant, top-left first.
    const int probes[4][2] = {{4, 4}, {27, 4}, {4, 11}, {27, 11}};
    for (int q = 0; q < 4; ++q) {
        // Rows follow each other without padding, three bytes a pixel. The last probe, (27, 11),
        // is read at (11 * 32 + 27) * 3 = 1137.
        const unsigned char* px = image.pixels() + (probes[q][1] * w + probes[q][0]) * 3;
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(px[c], colours[q][c], Tolerance) << "quadrant " << q << " channel " << c;
        }
    }
}

TEST(JpegImageTest, GreyPictureComesOutAsRgb) {
    TempDir dir;
    std::string path = dir.file("grey.jpg");
    std::vector<uint8_t> grey(24 * 8);
    for (int i = 0; i < 24 * 8; ++i) {
        // Three stripes, each 8 pixels wide and so exactly one JPEG block. No grey edge falls
        // inside a block, which keeps the decoded values close to those written.
        grey[i] = (i % 24) < 8 ? 30 : (i % 24) < 16 ? 128 : 220;
    }
    ASSERT_TRUE(writeJpeg(path, 24, 8, 1, grey));
    JpegImage image(path.c_str());
    ASSERT_EQ(image.format(), ImageFormat::Rgb);
    const uint8_t want[3] = {30, 128, 220};
    for (int block = 0; block < 3; ++block) {
        // Row 4 and column 4, 12 or 20, the middle of each block. For block 2 that is (4 * 24 +
        // 20) * 3 = 348.
        const unsigned char* px = image.pixels() + (4 * 24 + block * 8 + 4) * 3;
        EXPECT_NEAR(px[0], want[block], Tolerance);
        // Compared exactly, unlike the first channel: whatever grey the lossy decoding gives, it
        // must be copied alike to red, green and blue.
        EXPECT_EQ(px[1], px[0]);
        EXPECT_EQ(px[2], px[0]);
    }
}

namespace {

// Offset of the first byte after the marker FF code, or npos.
size_t afterMarker(const std::string& jpeg, unsigned char code) {
    // A plain byte search, not a walk through the segments. Writing the bound as i + 1 < size also
    // copes with an empty string, where size - 1 would wrap around.
    for (size_t i = 0; i + 1 < jpeg.size(); ++i) {
        if (uint8_t(jpeg[i]) == 0xff && uint8_t(jpeg[i + 1]) == code) {
            return i + 2;
        }
    }
    return std::string::npos;
}

// The frame header with another claimed size.
std::string withClaimedSize(std::string jpeg, int width, int height) {
    // The marker must be present, since the offset is used unchecked; the test asserts that before
    // it calls this. Sizes are stored high byte first: 8193 is 0x2001 and becomes 0x20, 0x01.
    size_t sof = afterMarker(jpeg, 0xc0);
    // length (2), precision (1), height (2), width (2)
    jpeg[sof + 3] = static_cast<char>(height >> 8);
    jpeg[sof + 4] = static_cast<char>(height);
    jpeg[sof + 5] = static_cast<char>(width >> 8);
    jpeg[sof + 6] = static_cast<char>(width);
    return jpeg;
}

}  // namespace

TEST(JpegImageTest, BadFilesLeaveTheImageUnloadedAndTheProgramRunning) {
    TempDir dir;
    std::string goodPath = dir.file("good.jpg");
    std::vector<uint8_t> noise(64 * 64 * 3);
    for (size_t i = 0; i < noise.size(); ++i) {
        // Uneven pixels make for a long scan, which the cuts and patches below need.
        noise[i] = static_cast<uint8_t>((i * 7919) % 251);
    }
    ASSERT_TRUE(writeJpeg(goodPath, 64, 64, 3, noise, 90));
    std::string good = readFile(goodPath);
    size_t sof = afterMarker(good, 0xc0);
    size_t scan = afterMarker(good, 0xda);
    ASSERT_NE(sof, std::string::npos);
    ASSERT_NE(scan, std::string::npos);
    // The stray marker goes in at scan + 120, so the scan has to reach well beyond it.
    ASSERT_GT(good.size(), scan + 200);

    std::string badPrecision = good;
    badPrecision[sof + 2] = 13;
    std::string badComponents = good;
    badComponents[sof + 7] = 0;
    std::string badHuffman = good;
    size_t dht = afterMarker(good, 0xc4);
    // Two length bytes and one table id byte follow the marker, then 16 counts of codes, one for
    // each code length. Setting them to 255 claims 16 * 255 = 4080 codes.
    for (size_t i = dht + 3; i < dht + 19; ++i) {
        badHuffman[i] = static_cast<char>(0xff);  // more codes than a table can hold
    }
    std::string markerInScan = good;
    markerInScan[scan + 120] = static_cast<char>(0xff);
    markerInScan[scan + 121] = static_cast<char>(0xd3);  // a restart marker nobody asked for

    struct BadFile {
        const char* label;
        std::string bytes;
    };
    // The last four cases keep the image data intact and change only the claimed size. 60000 x
    // 60000 in RGB would take 10.8 billion bytes, more than 32 bits can count.
    const BadFile cases[] = {
        {"empty", ""},
        {"wrong signature", "\x89PNG" + good.substr(4)},
        {"start marker only", good.substr(0, 2)},
        {"truncated in the tables", good.substr(0, sof - 10)},
        {"truncated in the frame header", good.substr(0, sof + 4)},
        {"truncated at the scan", good.substr(0, scan + 10)},
        {"truncated in the scan", good.substr(0, scan + (good.size() - scan) / 2)},
        {"without the end marker", good.substr(0, good.size() - 2)},
        {"bad precision", badPrecision},
        {"no components", badComponents},
        {"bad Huffman table", badHuffman},
        {"stray marker in the scan", markerInScan},
        {"huge claimed size", withClaimedSize(good, 60000, 60000)},
        {"one pixel too wide", withClaimedSize(good, 8193, 64)},
        {"one pixel too tall", withClaimedSize(good, 64, 8193)},
        {"zero height", withClaimedSize(good, 64, 0)},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.label);
        std::string path = dir.write("bad.jpg", c.bytes);
        JpegImage image(path.c_str());
        expectUnloaded(image);
    }
    JpegImage missing(dir.file("missing.jpg").c_str());
    expectUnloaded(missing);
    JpegImage none(nullptr);
    expectUnloaded(none);

    JpegImage stillGood(goodPath.c_str());
    EXPECT_EQ(stillGood.format(), ImageFormat::Rgb) << "the decoder works after all those errors";
}

TEST(JpegImageTest, PicturesUpToTheSizeLimitDecode) {
    TempDir dir;
    struct SizeCase {
        int width;
        int height;
        bool decodes;
    };
    // Each side is tried alone at the limit and one pixel past it. Writing is asserted for the
    // oversized pictures too, so a None format comes from loading and not from a file that was
    // never made.
    const SizeCase cases[] = {{8192, 8, true}, {8, 8192, true}, {8193, 8, false}, {8, 8193, false}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::string path = dir.file("wide.jpg");
        ASSERT_TRUE(writeJpeg(path, c.width, c.height, 1,
                              std::vector<uint8_t>(size_t(c.width) * c.height, 100), 50));
        JpegImage image(path.c_str());
        EXPECT_EQ(image.format(), c.decodes ? ImageFormat::Rgb : ImageFormat::None);
    }
}

TEST(JpegImageTest, ReloadingAFailedFileEmptiesTheImage) {
    TempDir dir;
    std::string path = dir.file("a.jpg");
    ASSERT_TRUE(writeJpeg(path, 8, 8, 3, std::vector<uint8_t>(8 * 8 * 3, 50)));
    JpegImage image(path.c_str());
    ASSERT_EQ(image.format(), ImageFormat::Rgb);
    // The old picture must not stay visible after the failure: load() returns 0 and the pixels of
    // a.jpg are gone.
    EXPECT_EQ(image.load(dir.write("b.jpg", "not a jpeg").c_str()), 0);
    expectUnloaded(image, true);
    EXPECT_STREQ(image.name(), path.c_str()) << "the registry still finds it by its first name";
}
