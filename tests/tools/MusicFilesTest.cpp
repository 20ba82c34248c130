// What the game needs of each tune: the mixer loads it, it plays audibly
// for its whole length without clipping, and it loops back to its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "tests/tools/AudioCapture.h"

namespace {

struct TuneCase {
    const char* file;
    double minSeconds;
    double maxSeconds;
};

const TuneCase TuneCases[] = {
    {"bgm.xm", 45.0, 75.0},      // the play music: at least 45 s before it repeats
    {"gameover.xm", 6.0, 20.0},  // short
    {"title.it", 20.0, 60.0},
};

std::string soundPath(const std::string& file) {
    return std::string(TRIMARBLE_DATA_DIR) + "/sounds/" + file;
}

// Left plus right, as one channel.
std::vector<double> monoOf(const std::vector<int16_t>& stereo, size_t firstFrame, size_t frames) {
    std::vector<double> mono;
    for (size_t f = firstFrame; f < firstFrame + frames && 2 * f + 1 < stereo.size(); ++f) {
        mono.push_back(static_cast<double>(stereo[2 * f]) + stereo[2 * f + 1]);
    }
    return mono;
}

// The best normalised correlation of b against a when b is shifted by up to
// maxLag frames either way.
double bestCorrelation(const std::vector<double>& a, const std::vector<double>& b, int maxLag) {
    double best = -1.0;
    const int n = static_cast<int>(std::min(a.size(), b.size())) - 2 * maxLag;
    for (int lag = -maxLag; lag <= maxLag; ++lag) {
        double ab = 0.0, aa = 0.0, bb = 0.0;
        for (int i = maxLag; i < maxLag + n; ++i) {
            double x = a[static_cast<size_t>(i)], y = b[static_cast<size_t>(i + lag)];
            ab += x * y;
            aa += x * x;
            bb += y * y;
        }
        if (aa > 0.0 && bb > 0.0) {
            best = std::max(best, ab / std::sqrt(aa * bb));
        }
    }
    return best;
}

// Shown by name in test output.
void PrintTo(const TuneCase& tune, std::ostream* out) {
    *out << tune.file;
}

class MusicFiles : public ::testing::TestWithParam<TuneCase> {};

}  // namespace

TEST_P(MusicFiles, PlaysAudiblyForItsWholeLengthWithoutClipping) {
    const TuneCase& tune = GetParam();
    AudioCapture mixer;
    ASSERT_TRUE(mixer.isOpen());
    double ended = -1.0;
    std::vector<int16_t> mix =
        mixer.playMusic(soundPath(tune.file), 0, tune.maxSeconds + 2.0, &ended);
    ASSERT_FALSE(mix.empty()) << "the mixer could not load " << tune.file;
    ASSERT_GE(ended, tune.minSeconds) << "ended too soon";
    ASSERT_LE(ended, tune.maxSeconds);
    const size_t second = 2 * MixRate;
    for (size_t s = 0; s + 1 < static_cast<size_t>(ended); ++s) {
        EXPECT_GT(rmsOf(mix, s * second, second), 800.0) << "nearly silent in second " << s;
    }
    int peak = peakOf(
        std::vector<int16_t>(mix.begin(), mix.begin() + static_cast<long>(ended * MixRate) * 2));
    EXPECT_LT(peak, 32767) << "clipped";
    EXPECT_GT(peak, 6000) << "too quiet";
}

TEST_P(MusicFiles, LoopsBackToItsBeginningWithoutAGap) {
    const TuneCase& tune = GetParam();
    AudioCapture mixer;
    ASSERT_TRUE(mixer.isOpen());
    double once = -1.0;
    mixer.playMusic(soundPath(tune.file), 0, tune.maxSeconds + 2.0, &once);
    ASSERT_GT(once, 0.0);

    double ended = -1.0;
    std::vector<int16_t> looping = mixer.playMusic(soundPath(tune.file), -1, once + 3.0, &ended);
    ASSERT_FALSE(looping.empty());
    EXPECT_LT(ended, 0.0) << "a looping tune must not finish";
    // No gap around the seam.
    const size_t half = MixRate;  // half a second of stereo samples
    size_t seam = static_cast<size_t>(once * MixRate) * 2;
    for (size_t at = seam - 4 * half; at < seam + 4 * half; at += half) {
        EXPECT_GT(rmsOf(looping, at, half), 300.0)
            << "quiet at " << static_cast<double>(at) / (2 * MixRate) << " s";
    }
    // After the seam the tune starts again from the top.
    const int maxLag = 2048;
    std::vector<double> start = monoOf(looping, 0, MixRate / 2 + 2 * maxLag);
    std::vector<double> again =
        monoOf(looping, static_cast<size_t>(once * MixRate) - maxLag, MixRate / 2 + 2 * maxLag);
    EXPECT_GT(bestCorrelation(start, again, maxLag), 0.8);
}

INSTANTIATE_TEST_SUITE_P(Tunes, MusicFiles, ::testing::ValuesIn(TuneCases),
                         [](const ::testing::TestParamInfo<TuneCase>& info) {
                             std::string name = info.param.file;
                             std::replace(name.begin(), name.end(), '.', '_');
                             return name;
                         });
