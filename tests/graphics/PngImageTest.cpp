/*
 * Writes PNG files from known samples, decodes them with PngImage and compares the result with
 * values worked out here from the same samples. The first helpers make a picture of a given colour
 * type and depth and say what each pixel must become; later ones damage the bytes of a good file.
 * The display gamma belongs to the whole process and is taken from VIEWING_GAMMA when a picture is
 * decoded, so tests that depend on it reset it first. Memory use is measured in a child process,
 * where earlier tests cannot distort it.
 */
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "graphics/DisplayGamma_internal.h"
#include "graphics/PngImage_internal.h"
#include "tests/graphics/GammaReset.h"
#include "tests/support/PictureFiles.h"
#include "tests/support/TempDir.h"

namespace {

constexpr int Width = 5;  // odd, so RGB rows are not a multiple of 4 bytes
constexpr int Height = 3;

// A sample of the file's own depth, different for every pixel and channel.
uint16_t sampleAt(int pixel, int channel, int depth) {
    if (depth == 16) {
        return static_cast<uint16_t>((pixel * 4099 + channel * 12345 + 77) & 0xffff);
    }
    int levels = 1 << depth;
    return static_cast<uint16_t>((pixel * 7 + channel * 3 + 1) % levels);
}

// The 8-bit value a sample of depth stands for.
uint8_t eightBit(uint16_t sample, int depth) {
    if (depth == 16) {
        return static_cast<uint8_t>(sample >> 8);
    }
    return static_cast<uint8_t>(sample * 255 / ((1 << depth) - 1));
}

// One row of the table of kinds to test. What transparency means depends on the colour type: a
// palette gets alpha values for its entries, while grey and RGB get one colour that counts as
// clear.
struct PngKind {
    const char* label;
    int colorType;
    int bitDepth;
    bool transparency;  // a tRNS chunk
    bool interlaced;
};

PngPicture makePicture(const PngKind& kind) {
    PngPicture picture;
    picture.width = Width;
    picture.height = Height;
    picture.colorType = kind.colorType;
    picture.bitDepth = kind.bitDepth;
    picture.interlaced = kind.interlaced;
    int channels = channelsOf(kind.colorType);
    for (int p = 0; p < Width * Height; ++p) {
        for (int c = 0; c < channels; ++c) {
            picture.samples.push_back(sampleAt(p, c, kind.bitDepth));
        }
    }
    if (kind.colorType == PNG_COLOR_TYPE_PALETTE) {
        // The palette is filled completely, so each index the samples can hold has an entry. With
        // 256 entries these formulas run past 8 bits and wrap, which does no harm, as
        // expectedPixel reads the same stored bytes.
        int entries = 1 << kind.bitDepth;
        for (int i = 0; i < entries; ++i) {
            picture.palette.push_back(static_cast<uint8_t>(i * 10));
            picture.palette.push_back(static_cast<uint8_t>(255 - i * 5));
            picture.palette.push_back(static_cast<uint8_t>(i * 3 + 7));
        }
        if (kind.transparency) {
            // Shorter than the palette on purpose: entry 0 is clear, entry 1 half clear, and the
            // entries after them have no alpha of their own and must come out opaque.
            picture.paletteAlpha = {0, 128};
        }
    } else if (kind.transparency) {
        picture.hasTransparentColor = true;
        for (int c = 0; c < 3; ++c) {
            // The clear colour is that of pixel 0, so at least one pixel matches it. In a grey
            // picture of depth 2 every fourth pixel has the same value and turns clear as well.
            picture.transparent[c] = sampleAt(0, c, kind.bitDepth);
        }
    }
    return picture;
}

// What pixel p must decode to, as R, G, B, A (A 255 when opaque).
std::vector<uint8_t> expectedPixel(const PngKind& kind, const PngPicture& picture, int p) {
    int channels = channelsOf(kind.colorType);
    const uint16_t* s = picture.samples.data() + p * channels;
    int d = kind.bitDepth;
    switch (kind.colorType) {
        case PNG_COLOR_TYPE_GRAY: {
            uint8_t v = eightBit(s[0], d);
            // The comparison uses the sample at the file's own depth. After the cut to 8 bits,
            // different 16-bit samples could look the same and turn clear by mistake.
            uint8_t a = (kind.transparency && s[0] == picture.transparent[0]) ? 0 : 255;
            return {v, v, v, a};
        }
        case PNG_COLOR_TYPE_GRAY_ALPHA: {
            uint8_t v = eightBit(s[0], d);
            return {v, v, v, eightBit(s[1], d)};
        }
        case PNG_COLOR_TYPE_RGB: {
            // All three channels have to match; a pixel that shares only one or two with the clear
            // colour stays opaque.
            bool clear = kind.transparency && s[0] == picture.transparent[0] &&
                         s[1] == picture.transparent[1] && s[2] == picture.transparent[2];
            return {eightBit(s[0], d), eightBit(s[1], d), eightBit(s[2], d),
                    static_cast<uint8_t>(clear ? 0 : 255)};
        }
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return {eightBit(s[0], d), eightBit(s[1], d), eightBit(s[2], d), eightBit(s[3], d)};
        default: {
            // For a palette picture the sample is an index and is not scaled like a colour.
            int i = s[0];
            uint8_t a =
                i < static_cast<int>(picture.paletteAlpha.size()) ? picture.paletteAlpha[i] : 255;
            return {picture.palette[i * 3], picture.palette[i * 3 + 1], picture.palette[i * 3 + 2],
                    a};
        }
    }
}

// Decides between RGBA and RGB output. A picture with a transparency chunk gains an alpha channel
// even though its colour type has none.
bool hasAlpha(const PngKind& kind) {
    return kind.transparency || kind.colorType == PNG_COLOR_TYPE_GRAY_ALPHA ||
           kind.colorType == PNG_COLOR_TYPE_RGB_ALPHA;
}

const PngKind Kinds[] = {
    {"grey 1", PNG_COLOR_TYPE_GRAY, 1, false, false},
    {"grey 2", PNG_COLOR_TYPE_GRAY, 2, false, false},
    {"grey 4", PNG_COLOR_TYPE_GRAY, 4, false, false},
    {"grey 8", PNG_COLOR_TYPE_GRAY, 8, false, false},
    {"grey 16", PNG_COLOR_TYPE_GRAY, 16, false, false},
    {"grey 8 with tRNS", PNG_COLOR_TYPE_GRAY, 8, true, false},
    {"grey 2 with tRNS", PNG_COLOR_TYPE_GRAY, 2, true, false},
    {"grey+alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, false},
    {"grey+alpha 16", PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, false},
    {"rgb 8", PNG_COLOR_TYPE_RGB, 8, false, false},
    {"rgb 16", PNG_COLOR_TYPE_RGB, 16, false, false},
    {"rgb 8 with tRNS", PNG_COLOR_TYPE_RGB, 8, true, false},
    {"rgb 16 with tRNS", PNG_COLOR_TYPE_RGB, 16, true, false},
    {"rgb 8 interlaced", PNG_COLOR_TYPE_RGB, 8, false, true},
    {"rgba 8", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, false},
    {"rgba 16", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, false},
    {"rgba 8 interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true},
    {"palette 1", PNG_COLOR_TYPE_PALETTE, 1, false, false},
    {"palette 2", PNG_COLOR_TYPE_PALETTE, 2, false, false},
    {"palette 4", PNG_COLOR_TYPE_PALETTE, 4, false, false},
    {"palette 8", PNG_COLOR_TYPE_PALETTE, 8, false, false},
    {"palette 4 with tRNS", PNG_COLOR_TYPE_PALETTE, 4, true, false},
};

// Suits only an image that never held a picture, since it expects a null name. The -7 values would
// change if a refused size() wrote to its arguments.
void expectUnloaded(PngImage& image) {
    EXPECT_EQ(image.format(), ImageFormat::None);
    EXPECT_EQ(image.pixels(), nullptr);
    int w = -7;
    int h = -7;
    EXPECT_EQ(image.size(&w, &h), 0);
    EXPECT_EQ(w, -7);
    EXPECT_EQ(h, -7);
    EXPECT_EQ(image.name(), nullptr);
    EXPECT_EQ(image.setSize(1, 1), 0);
}

}  // namespace

TEST(PngImageTest, EveryKindDecodesToEightBitRgbOrRgba) {
    // A gamma left over from another test would shift the colours, which are compared exactly
    // here.
    resetDisplayGamma();
    TempDir dir;
    for (const PngKind& kind : Kinds) {
        SCOPED_TRACE(kind.label);
        PngPicture picture = makePicture(kind);
        std::string path = dir.file("kind.png");
        ASSERT_TRUE(writePng(path, picture));

        PngImage image(path.c_str());
        bool alpha = hasAlpha(kind);
        ASSERT_EQ(image.format(), alpha ? ImageFormat::Rgba : ImageFormat::Rgb);
        int w = 0;
        int h = 0;
        ASSERT_EQ(image.size(&w, &h), 1);
        EXPECT_EQ(w, Width);
        EXPECT_EQ(h, Height);
        EXPECT_STREQ(image.name(), path.c_str());
        const unsigned char* pixels = image.pixels();
        ASSERT_NE(pixels, nullptr);
        int bytes = alpha ? 4 : 3;
        for (int p = 0; p < Width * Height; ++p) {
            std::vector<uint8_t> want = expectedPixel(kind, picture, p);
            for (int c = 0; c < bytes; ++c) {
                // Indexing with p * bytes assumes rows without padding. An RGB row is 5 * 3 = 15
                // bytes, so rows padded to 16 would be off from the second row on. For RGB the
                // fourth expected value, the alpha, is not looked at.
                ASSERT_EQ(pixels[p * bytes + c], want[c]) << "pixel " << p << " channel " << c;
            }
        }
    }
}

// Gamma corrections the decoder must make: value v of the file becomes
// 255 * (v / 255) ^ exponent.
struct GammaCase {
    const char* label;
    const char* viewingGamma;  // null: unset
    double fileGamma;          // 0: no gAMA chunk
    double displayGamma;
    double exponent;
};

TEST(PngImageTest, CorrectsFromFileGammaToDisplayGamma) {
    // The exponent is 1 / (file gamma * display gamma), and a file without gAMA counts as 1 / 2.2.
    // The display gamma is 2.2 divided by the viewing gamma: 1.1 gives 2.0, so a linear file gets
    // the exponent 0.5 and its value 64 becomes about 128. Settings that are not a usable positive
    // number leave 2.2 in place; dividing by 1e-320, for one, would overflow to infinity.
    const GammaCase cases[] = {
        {"no gAMA, unset", nullptr, 0.0, 2.2, 1.0},
        {"gAMA 1/2.2, unset", nullptr, 1.0 / 2.2, 2.2, 1.0},
        {"linear gAMA, unset", nullptr, 1.0, 2.2, 1.0 / 2.2},
        {"no gAMA, 1.1", "1.1", 0.0, 2.0, 1.1},
        {"linear gAMA, 1.1", "1.1", 1.0, 2.0, 0.5},
        {"no gAMA, 1", "1", 0.0, 2.2, 1.0},
        {"garbage", "bright please", 0.0, 2.2, 1.0},
        {"empty", "", 0.0, 2.2, 1.0},
        {"zero", "0", 0.0, 2.2, 1.0},
        {"negative", "-1.5", 0.0, 2.2, 1.0},
        {"not a number", "nan", 0.0, 2.2, 1.0},
        {"infinite", "inf", 0.0, 2.2, 1.0},
        {"overflowing", "1e400", 0.0, 2.2, 1.0},
        {"tiny", "1e-320", 0.0, 2.2, 1.0},
    };
    TempDir dir;
    const uint8_t values[] = {0, 16, 64, 128, 200, 255};
    for (const GammaCase& c : cases) {
        SCOPED_TRACE(c.label);
        // Needed for each case, because the gamma of the case before stays in force even after its
        // variable is gone.
        resetDisplayGamma();
        if (c.viewingGamma) {
            setenv("VIEWING_GAMMA", c.viewingGamma, 1);
        }
        PngPicture picture;
        picture.width = 6;
        picture.height = 1;
        picture.colorType = PNG_COLOR_TYPE_RGB_ALPHA;
        picture.fileGamma = c.fileGamma;
        for (uint8_t v : values) {
            picture.samples.insert(picture.samples.end(), {v, v, v, 77});
        }
        std::string path = dir.file("gamma.png");
        ASSERT_TRUE(writePng(path, picture));
        PngImage image(path.c_str());
        // The variable is needed only while the picture is decoded. Removing it before the next
        // ASSERT means a failure there cannot leave it set for other tests.
        unsetenv("VIEWING_GAMMA");
        ASSERT_EQ(image.format(), ImageFormat::Rgba);
        EXPECT_NEAR(displayGamma(), c.displayGamma, 1e-12);
        for (int i = 0; i < 6; ++i) {
            double want = 255.0 * std::pow(values[i] / 255.0, c.exponent);
            const unsigned char* px = image.pixels() + i * 4;
            // With an exponent of 1 nothing may change, not even by rounding. Other exponents are
            // allowed one step of difference.
            if (c.exponent == 1.0) {
                EXPECT_EQ(px[0], values[i]) << "value " << int(values[i]);
            } else {
                EXPECT_NEAR(px[0], want, 1.0) << "value " << int(values[i]);
            }
            EXPECT_EQ(px[1], px[0]);
            EXPECT_EQ(px[3], 77) << "alpha is never gamma corrected";
        }
    }
}

TEST(PngImageTest, DisplayGammaStaysForLaterDecodesWhenTheVariableGoes) {
    resetDisplayGamma();
    TempDir dir;
    std::string path = dir.file("a.png");
    ASSERT_TRUE(writePng8(path, 1, 1, 3, {128, 128, 128}));
    setenv("VIEWING_GAMMA", "1.1", 1);
    PngImage first(path.c_str());
    // Decoding a second time under the same setting must start from 2.2 again. Dividing the
    // current 2.0 once more would give about 1.82.
    setenv("VIEWING_GAMMA", "1.1", 1);
    PngImage second(path.c_str());
    EXPECT_NEAR(displayGamma(), 2.0, 1e-12) << "2.2 / 1.1 every time, never compounded";
    unsetenv("VIEWING_GAMMA");
    PngImage third(path.c_str());
    EXPECT_NEAR(displayGamma(), 2.0, 1e-12);
    EXPECT_EQ(first.pixels()[0], third.pixels()[0]);
    // Makes sure that a correction took place at all; otherwise the equal pixels above would prove
    // nothing.
    EXPECT_NE(third.pixels()[0], 128);
    // Later tests in this process decode at the default gamma.
    resetDisplayGamma();
}

namespace {

// A valid 4 x 4 RGB PNG as bytes.
std::string smallPng(const TempDir& dir) {
    std::string path = dir.file("small.png");
    std::vector<uint8_t> bytes(4 * 4 * 3, 90);
    writePng8(path, 4, 4, 3, bytes);
    return readFile(path);
}

// The bytes with the IHDR size replaced and its CRC made right again.
std::string withClaimedSize(std::string png, uint32_t width, uint32_t height) {
    auto put = [&](size_t at, uint32_t v) {
        png[at] = static_cast<char>(v >> 24);
        png[at + 1] = static_cast<char>(v >> 16);
        png[at + 2] = static_cast<char>(v >> 8);
        png[at + 3] = static_cast<char>(v);
    };
    put(16, width);
    put(20, height);
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(png.data() + 12), 17);
    put(29, static_cast<uint32_t>(crc));
    return png;
}

// Offset of the first data byte of the first IDAT chunk, which must exist. The type is in the 4
// bytes before it and the length in the 4 before those.
size_t idatData(const std::string& png) {
    return png.find("IDAT") + 4;
}

}  // namespace

TEST(PngImageTest, BadFilesLeaveTheImageUnloaded) {
    TempDir dir;
    std::string good = smallPng(dir);
    ASSERT_GT(good.size(), 60u);
    std::string corruptCrc = good;
    // The CRC stays as it was, so it no longer fits the data.
    corruptCrc[idatData(good) + 3] ^= 0x5a;
    // Bad deflate data under a right CRC.
    std::string corruptData = good;
    size_t at = idatData(good);
    // The length is stored high byte first. The casts keep a byte above 0x7f from being widened to
    // a negative number, which would spoil the bits above it.
    uint32_t length = (uint8_t(good[at - 8]) << 24) | (uint8_t(good[at - 7]) << 16) |
                      (uint8_t(good[at - 6]) << 8) | uint8_t(good[at - 5]);
    // Starts at 2 to keep the two-byte zlib header valid, so that the fault lies in the compressed
    // data itself.
    for (size_t i = 2; i < length; ++i) {
        corruptData[at + i] = static_cast<char>(0xff);
    }
    // The CRC runs over the chunk type as well as the data, hence 4 bytes earlier and 4 more. It
    // is then stored right after the data, high byte first.
    uLong crc = crc32(0, reinterpret_cast<const Bytef*>(corruptData.data() + at - 4), length + 4);
    for (int i = 0; i < 4; ++i) {
        corruptData[at + length + i] = static_cast<char>(crc >> (24 - 8 * i));
    }

    struct BadFile {
        const char* label;
        std::string bytes;
    };
    // The cuts follow the layout of the file: 8 bytes of signature, then 25 of header chunk, which
    // makes 33. The end chunk is 12 bytes, so the file without it still holds its whole picture
    // and must be refused all the same.
    const BadFile cases[] = {
        {"empty", ""},
        {"wrong signature", "GIF89a\x01\x00" + good.substr(8)},
        {"signature only", good.substr(0, 8)},
        {"truncated in the header", good.substr(0, 20)},
        {"truncated after the header", good.substr(0, 33)},
        {"truncated in the data", good.substr(0, idatData(good) + 6)},
        {"truncated before the end chunk", good.substr(0, good.size() - 12)},
        {"corrupt CRC", corruptCrc},
        {"corrupt data", corruptData},
        {"huge claimed size", withClaimedSize(good, 100000, 100000)},
        {"one pixel too wide", withClaimedSize(good, 8193, 4)},
        {"one pixel too tall", withClaimedSize(good, 4, 8193)},
        {"zero width", withClaimedSize(good, 0, 4)},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.label);
        std::string path = dir.write("bad.png", c.bytes);
        PngImage image(path.c_str());
        expectUnloaded(image);
        // The same file also goes through the plain reading function, which has to refuse it too.
        PngRaster raster;
        raster.width = 3;
        EXPECT_EQ(readPngFile(path.c_str(), &raster), 0);
        EXPECT_EQ(raster.width, 3u) << "a failed read leaves the raster alone";
    }
    PngImage missing(dir.file("missing.png").c_str());
    expectUnloaded(missing);
}

namespace {

// What decoding one file did to a process of its own.
struct DecodeCost {
    // The struct crosses a pipe as raw bytes, so its fields must stay plain values without
    // pointers. The defaults stand for a child that reported nothing.
    bool ran = false;
    bool loaded = false;
    // Growth of the peak resident memory while decoding, in KiB.
    long peakGrowthKiB = 0;
};

// Decodes path in a child process, whose peak memory starts from its own
// resident size, so nothing this process did before can hide the growth.
DecodeCost decodeInAChild(const std::string& path) {
    DecodeCost cost;
    int channel[2];
    if (pipe(channel) != 0) {
        return cost;
    }
    pid_t child = fork();
    if (child == 0) {
        // The child only writes, and the parent only reads.
        close(channel[0]);
        // Resets the peak to what the child holds now.
        if (FILE* clear = std::fopen("/proc/self/clear_refs", "w")) {
            std::fputs("5", clear);
            std::fclose(clear);
        }
        rusage before;
        getrusage(RUSAGE_SELF, &before);
        DecodeCost measured;
        {
            PngImage image(path.c_str());
            measured.loaded = image.format() != ImageFormat::None;
        }
        // Taken after the image is gone, which makes no difference: ru_maxrss is a high-water mark
        // and does not fall when memory is freed.
        rusage after;
        getrusage(RUSAGE_SELF, &after);
        measured.ran = true;
        measured.peakGrowthKiB = after.ru_maxrss - before.ru_maxrss;
        ssize_t written = write(channel[1], &measured, sizeof measured);
        // No exit handlers: the parent's would run twice.
        _exit(written == sizeof measured ? 0 : 1);
    }
    // Must come before the read. While the parent held a writing end itself, a child that died
    // without reporting would leave the read waiting for ever.
    close(channel[1]);
    if (child > 0) {
        DecodeCost received;
        // Only a complete report counts. After anything shorter, cost keeps its defaults and ran
        // stays false.
        if (read(channel[0], &received, sizeof received) == sizeof received) {
            cost = received;
        }
        int status = 0;
        // Collects the child so that it does not linger as a zombie. A child that crashed or ended
        // with an error makes ran false, even if its report arrived.
        waitpid(child, &status, 0);
        cost.ran = cost.ran && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    close(channel[0]);
    return cost;
}

}  // namespace

// A file kept from the fuzzer: the grey seed picture with the length of its
// first text chunk, after the image data, changed to claim 1 GiB. libpng used
// to allocate and clear that much for it before finding that the file ends
// there. The pixels came before the lie, but the file is corrupt (it ends
// inside a chunk), and a corrupt file is refused, like one cut short before
// its end chunk.
TEST(PngImageTest, AChunkLyingAboutItsLengthCostsNoMemoryAndIsRefused) {
    const std::string data = TRIMARBLE_GRAPHICS_TEST_DATA;
    const std::string lyingPath = data + "/huge-chunk-after-image-data.png";
    const std::string seedPath = data + "/seed-grey16.png";
    std::string lying = readFile(lyingPath);
    std::string seed = readFile(seedPath);
    ASSERT_EQ(lying.size(), 224u);
    ASSERT_EQ(seed.size(), lying.size());
    size_t text = lying.find("tEXt");
    // The text chunk has to come after the image data, as the pixels are to be read before the
    // wrong length is met.
    ASSERT_GT(text, lying.find("IDAT"));
    ASSERT_NE(lying, seed);
    for (size_t i = 0; i < lying.size(); ++i) {
        // The length is the 4 bytes just before the chunk type, and no other byte may differ from
        // the seed. A refusal can then have no other cause.
        bool lengthOfText = i >= text - 4 && i < text;
        EXPECT_TRUE(lying[i] == seed[i] || lengthOfText) << "byte " << i;
    }

    DecodeCost cost = decodeInAChild(lyingPath);
    ASSERT_TRUE(cost.ran);
    EXPECT_FALSE(cost.loaded);
    // The limit is 64 MiB, a sixteenth of the 1 GiB claimed: wide enough for ordinary decoding,
    // yet far below what believing the length would take.
    EXPECT_LT(cost.peakGrowthKiB, 64 * 1024) << "KiB taken to decode 224 bytes";

    // The control: the unchanged picture loads in the same kind of child, so the refusal above is
    // not a fault of the measuring.
    DecodeCost honest = decodeInAChild(seedPath);
    ASSERT_TRUE(honest.ran);
    EXPECT_TRUE(honest.loaded);
    EXPECT_LT(honest.peakGrowthKiB, 64 * 1024);
}

TEST(PngImageTest, PicturesUpToTheSizeLimitDecode) {
    TempDir dir;
    struct SizeCase {
        int width;
        int height;
        bool decodes;
    };
    // Each side is tried alone, at 8192 and one past it, with the other side at 1 to keep the
    // pictures small.
    const SizeCase cases[] = {{8192, 1, true}, {1, 8192, true}, {8193, 1, false}, {1, 8193, false}};
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        std::string path = dir.file("wide.png");
        ASSERT_TRUE(writePng8(path, c.width, c.height, 3,
                              std::vector<uint8_t>(size_t(c.width) * c.height * 3, 9)));
        PngImage image(path.c_str());
        EXPECT_EQ(image.format(), c.decodes ? ImageFormat::Rgb : ImageFormat::None);
    }
}

TEST(PngImageTest, ReloadingReplacesThePicture) {
    TempDir dir;
    std::string red = dir.file("red.png");
    std::string blue = dir.file("blue.png");
    ASSERT_TRUE(writePng8(red, 2, 1, 3, {255, 0, 0, 255, 0, 0}));
    // Differs from the first picture in size and channel count as well as colour, so details left
    // over from the old one would show.
    ASSERT_TRUE(writePng8(blue, 1, 1, 4, {0, 0, 255, 255}));
    PngImage image(red.c_str());
    ASSERT_EQ(image.format(), ImageFormat::Rgb);
    EXPECT_EQ(image.load(blue.c_str()), 1);
    EXPECT_EQ(image.format(), ImageFormat::Rgba);
    EXPECT_STREQ(image.name(), blue.c_str());
    EXPECT_EQ(image.pixels()[2], 255);
    // A failed load empties the image and does not bring the blue picture back.
    EXPECT_EQ(image.load(dir.file("gone.png").c_str()), 0);
    EXPECT_EQ(image.format(), ImageFormat::None);
}

TEST(PngImageTest, AlphaModeSwitchesTheFormatOfALoadedImage) {
    TempDir dir;
    std::string path = dir.file("a.png");
    ASSERT_TRUE(writePng8(path, 1, 1, 4, {1, 2, 3, 4}));
    PngImage image(path.c_str());
    // Mode 1 presents the four-channel picture as RGB and mode 2 as RGBA again, so the switch
    // works both ways without another load. An image with no picture refuses the call with 0 and
    // keeps the format None.
    EXPECT_EQ(image.setAlphaMode(1), 1);
    EXPECT_EQ(image.format(), ImageFormat::Rgb);
    EXPECT_EQ(image.setAlphaMode(2), 1);
    EXPECT_EQ(image.format(), ImageFormat::Rgba);
    PngImage missing(dir.file("none.png").c_str());
    EXPECT_EQ(missing.setAlphaMode(2), 0);
    EXPECT_EQ(missing.format(), ImageFormat::None);
}
