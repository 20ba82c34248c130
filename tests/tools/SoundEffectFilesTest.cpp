// What the game needs of each sound effect: a plain 16-bit wave file the
// mixer loads, short, starting and ending quietly, never clipped, and about
// as loud as the others.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/tools/AudioCapture.h"

namespace {

// loaded stays 0 until a complete data chunk has been copied, so the tests check it before they
// trust the other fields.
struct WaveFile {
    int loaded = 0;
    int format = 0;
    int channels = 0;
    int rate = 0;
    int bits = 0;
    std::vector<int16_t> samples;
};

// Each char passes through uint8_t first, since a signed char of 0x80 or more would smear ones
// over the higher bytes. The caller makes sure that four bytes exist at that place. Bytes 22 56 00
// 00 (hex) give 0x5622, which is 22050.
uint32_t readU32(const std::string& b, size_t at) {
    return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 |
           static_cast<uint8_t>(b[at + 2]) << 16 |
           static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}

uint16_t readU16(const std::string& b, size_t at) {
    return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1])
                                                                   << 8);
}

// Walks the chunks after the 12-byte header, so extra chunks between fmt and data are skipped. A
// file that cannot be opened gives no bytes and fails the size check, which leaves loaded at 0.
WaveFile readWave(const std::string& path) {
    WaveFile wave;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return wave;
    }
    size_t at = 12;
    while (at + 8 <= bytes.size()) {
        std::string id = bytes.substr(at, 4);
        uint32_t size = readU32(bytes, at + 4);
        size_t body = at + 8;
        // A chunk that claims more bytes than remain ends the walk, so the copy below never reads
        // past the file.
        if (body + size > bytes.size()) {
            return wave;
        }
        if (id == "fmt ") {
            wave.format = readU16(bytes, body);
            wave.channels = readU16(bytes, body + 2);
            wave.rate = static_cast<int>(readU32(bytes, body + 4));
            wave.bits = readU16(bytes, body + 14);
        } else if (id == "data") {
            // An odd last byte is dropped: a size of 101 gives 50 samples from 100 bytes. The raw
            // copy relies on a little-endian machine.
            wave.samples.resize(size / 2);
            std::memcpy(wave.samples.data(), bytes.data() + body, size / 2 * 2);
            wave.loaded = 1;
        }
        // RIFF pads odd chunks to an even length without counting the pad in size; a 5-byte body
        // is followed by one more byte.
        at = body + size + (size & 1);
    }
    return wave;
}

std::string soundPath(const std::string& name) {
    return std::string(TRIMARBLE_DATA_DIR) + "/sounds/" + name + ".wav";
}

// The loudness of the loudest 50 ms, which is what the ear compares.
double loudestRms(const std::vector<int16_t>& samples) {
    const size_t window = MixRate / 20;
    double loudest = 0.0;
    // Windows overlap by three quarters, so a short burst is not missed by being split between two
    // of them. No samples gives 0.
    for (size_t at = 0; at < samples.size(); at += window / 4) {
        loudest = std::max(loudest, rmsOf(samples, at, window));
    }
    return loudest;
}

struct EffectCase {
    const char* name;
    double maxSeconds;
};

// All three tests run over this table. The name is the bare file name, as soundPath adds the
// folder and the extension.
const EffectCase EffectCases[] = {
    {"pin", 1.0},
    {"koro", 0.15},  // plays every 0.03 s while balls fall
    {"puwa", 0.5},
    {"end", 2.0},
};

}  // namespace

TEST(SoundEffectFiles, AreShortCleanMono16BitAtTheMixerRate) {
    for (const EffectCase& c : EffectCases) {
        SCOPED_TRACE(c.name);
        WaveFile wave = readWave(soundPath(c.name));
        ASSERT_TRUE(wave.loaded);
        EXPECT_EQ(wave.format, 1);
        EXPECT_EQ(wave.channels, 1);
        EXPECT_EQ(wave.rate, 22050);
        EXPECT_EQ(wave.bits, 16);
        // Samples divided by rate is the length only because the sound is mono, with one sample a
        // frame.
        double seconds = static_cast<double>(wave.samples.size()) / wave.rate;
        EXPECT_GT(seconds, 0.03);
        EXPECT_LE(seconds, c.maxSeconds);
        // The two limits leave a peak between 9831 and 26213.
        int peak = peakOf(wave.samples);
        EXPECT_LT(peak, 32767 * 0.8) << "too close to clipping";
        EXPECT_GT(peak, 32767 * 0.3) << "too quiet";
        EXPECT_LT(std::abs(wave.samples.front()), 300) << "starts with a click";
        EXPECT_LT(std::abs(wave.samples.back()), 300) << "ends with a click";
    }
}

TEST(SoundEffectFiles, AreAboutEquallyLoud) {
    // Starts beyond any 16-bit level, so the first effect replaces it. Levels of 3000 and 6000
    // give a ratio of exactly 2 and still pass.
    double quietest = 1e9, loudest = 0.0;
    for (const EffectCase& c : EffectCases) {
        WaveFile wave = readWave(soundPath(c.name));
        ASSERT_TRUE(wave.loaded) << c.name;
        double level = loudestRms(wave.samples);
        quietest = std::min(quietest, level);
        loudest = std::max(loudest, level);
    }
    // Within 6 dB of each other.
    EXPECT_LE(loudest / quietest, 2.0);
}

TEST(SoundEffectFiles, PlayAudiblyThroughTheMixer) {
    AudioCapture mixer;
    ASSERT_TRUE(mixer.isOpen());
    for (const EffectCase& c : EffectCases) {
        SCOPED_TRACE(c.name);
        std::vector<int16_t> mix = mixer.playSound(soundPath(c.name), 0.5);
        ASSERT_FALSE(mix.empty()) << "the mixer could not load it";
        EXPECT_GT(loudestRms(mix), 1000.0);
        // 32767 is the top of the 16-bit range, so a mix that reaches it counts as clipped.
        EXPECT_LT(peakOf(mix), 32767);
    }
}
