// The module writers, heard through the real mixer: notes sound at the pitch
// they are written at in both formats, cut notes fall silent, and a song
// lasts as long as its rows say.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/tools/AudioCapture.h"
#include "tools/Composer.h"
#include "tools/Instruments.h"
#include "tools/ItWriter.h"
#include "tools/ModuleSong.h"
#include "tools/XmWriter.h"

namespace {

using Writer = int (*)(const std::string&, const ModuleSong&);

struct FormatCase {
    const char* extension;
    Writer write;
};
const FormatCase Formats[] = {{"xm", writeXm}, {"it", writeIt}};

// Builds a 32-row song, 3.84 s long, with one note at row 0. A negative cutRow leaves the note
// uncut.
ModuleSong oneNoteSong(const ModuleSample& sample, int note, int cutRow) {
    ModuleSong song;
    song.name = "test";
    song.channels = 2;
    song.speed = 6;
    // A tick lasts 2.5 / tempo = 0.02 s, and speed 6 puts six ticks in a row.
    song.tempo = 125;  // 0.12 s a row
    song.samples = {sample};
    // Set on the song's own copy, so each instrument is tested at the same volume whatever its own
    // setting.
    song.samples[0].volume = 64;
    ModulePattern pattern(32, 2);
    putNote(pattern, 0, 0, note, 1);
    if (cutRow >= 0) {
        putNote(pattern, cutRow, 0, NoteCut, 0);
    }
    song.patterns.push_back(pattern);
    song.order = {0};
    return song;
}

// Takes the left sample of each frame between two times in seconds. There is no bounds check, so
// stereo must reach as far as `to`.
std::vector<double> leftChannel(const std::vector<int16_t>& stereo, double from, double to) {
    std::vector<double> out;
    for (size_t f = static_cast<size_t>(from * MixRate); f < static_cast<size_t>(to * MixRate);
         ++f) {
        out.push_back(stereo[2 * f]);
    }
    return out;
}

// The fundamental frequency, from the first strong peak of the
// autocorrelation (searched between 50 Hz and 2 kHz).
double measuredHz(const std::vector<double>& s) {
    // Lags are periods in frames: 11 for 2 kHz and 441 for 50 Hz.
    const int minLag = MixRate / 2000, maxLag = MixRate / 50;
    // Leaves room for the longest lag, maxLag + 1, so i + lag stays inside s. For 6615 samples n
    // is 6173, and the last index read is 6614. Every lag sums the same n products, so the sums
    // compare directly with energy, the value at lag 0.
    const int n = static_cast<int>(s.size()) - maxLag - 1;
    std::vector<double> r(static_cast<size_t>(maxLag + 2), 0.0);
    double energy = 0.0;
    for (int i = 0; i < n; ++i) {
        energy += s[static_cast<size_t>(i)] * s[static_cast<size_t>(i)];
    }
    for (int lag = minLag; lag <= maxLag + 1; ++lag) {
        for (int i = 0; i < n; ++i) {
            r[static_cast<size_t>(lag)] +=
                s[static_cast<size_t>(i)] * s[static_cast<size_t>(i + lag)];
        }
    }
    // The first strong peak is taken, not the highest, because multiples of the period peak about
    // as strongly and would read as a lower octave.
    for (int lag = minLag + 1; lag <= maxLag; ++lag) {
        double here = r[static_cast<size_t>(lag)];
        if (here > 0.6 * energy && here >= r[static_cast<size_t>(lag - 1)] &&
            here >= r[static_cast<size_t>(lag + 1)]) {
            // Refine between frames with a parabola through the peak.
            double a = r[static_cast<size_t>(lag - 1)], c = r[static_cast<size_t>(lag + 1)];
            // Whole lags are too coarse for high notes: 880 Hz has a period of 25.06 frames, and
            // lags 25 and 26 are about 4% apart. The shift is positive when the right neighbour is
            // the higher one.
            double shift = 0.5 * (a - c) / (a - 2.0 * here + c);
            return MixRate / (lag + shift);
        }
    }
    // Silence or a sound without a clear period ends here, and 0 then fails the pitch check.
    return 0.0;
}

struct PitchCase {
    const char* instrument;
    std::function<ModuleSample()> make;
    int note;
    double hz;
};

// Notes count semitones with 69 at 440 Hz, so 45, two octaves lower, is 110 Hz and 81, one octave
// higher, is 880 Hz.
const PitchCase Pitches[] = {
    {"pluck lead", pluckLead, 69, 440.0}, {"flute", fluteLead, 72, 523.25},
    {"pad", warmPad, 60, 261.63},         {"bass", roundBass, 45, 110.0},
    {"bells", bellKeys, 81, 880.0},
};

}  // namespace

TEST(ModuleWriters, NotesSoundAtTheirWrittenPitchInBothFormats) {
    AudioCapture mixer;
    ASSERT_TRUE(mixer.isOpen());
    TempDir dir;
    for (const FormatCase& format : Formats) {
        for (const PitchCase& c : Pitches) {
            SCOPED_TRACE(std::string(format.extension) + " " + c.instrument);
            // Each instrument overwrites the same file; playMusic has freed the previous module by
            // then.
            std::string path = dir.file(std::string("pitch.") + format.extension);
            ASSERT_TRUE(format.write(path, oneNoteSong(c.make(), c.note, -1)));
            double ended = 0.0;
            std::vector<int16_t> mix = mixer.playMusic(path, 0, 0.5, &ended);
            ASSERT_FALSE(mix.empty());
            double hz = measuredHz(leftChannel(mix, 0.1, 0.4));
            // A semitone is about 6%, so a 1% tolerance catches a note that is one step off.
            EXPECT_NEAR(hz, c.hz, c.hz * 0.01);
        }
    }
}

TEST(ModuleWriters, ACutNoteFallsSilentInBothFormats) {
    AudioCapture mixer;
    ASSERT_TRUE(mixer.isOpen());
    TempDir dir;
    for (const FormatCase& format : Formats) {
        SCOPED_TRACE(format.extension);
        std::string path = dir.file(std::string("cut.") + format.extension);
        // The pad loops for ever unless the cut stops it, at row 4 (0.48 s).
        ASSERT_TRUE(format.write(path, oneNoteSong(warmPad(), 60, 4)));
        double ended = 0.0;
        std::vector<int16_t> mix = mixer.playMusic(path, 0, 1.5, &ended);
        ASSERT_FALSE(mix.empty());
        // Covers 0.2 s to 0.45 s, just before the cut: MixRate / 2 samples are a quarter of a
        // second in stereo. The next check covers 0.7 s to 1.2 s, well after it.
        EXPECT_GT(rmsOf(mix, static_cast<size_t>(0.2 * MixRate) * 2, MixRate / 2), 1000.0);
        EXPECT_LT(rmsOf(mix, static_cast<size_t>(0.7 * MixRate) * 2, MixRate), 20.0);
    }
}

TEST(ModuleWriters, SongLastsAsLongAsItsRows) {
    AudioCapture mixer;
    ASSERT_TRUE(mixer.isOpen());
    TempDir dir;
    for (const FormatCase& format : Formats) {
        SCOPED_TRACE(format.extension);
        ModuleSong song = oneNoteSong(bellKeys(), 60, -1);
        song.patterns.push_back(ModulePattern(16, 2));
        song.order = {0, 1, 0};  // 32 + 16 + 32 rows of 0.12 s
        ASSERT_DOUBLE_EQ(song.lengthSeconds(), 9.6);
        std::string path = dir.file(std::string("length.") + format.extension);
        ASSERT_TRUE(format.write(path, song));
        // Asking for 12 s leaves room for the end to fall inside the capture; a song still playing
        // then would give -1 and fail. The tolerance of 0.15 s is wider than the 46 ms steps in
        // which the end is noted.
        double ended = 0.0;
        mixer.playMusic(path, 0, 12.0, &ended);
        EXPECT_NEAR(ended, 9.6, 0.15);
    }
}
