// The game-over music: A minor, a slow four-bar phrase (80 beats a minute)
// that ends on the tonic and loops quietly until the player goes on.
#include <string>
#include <vector>

#include "tools/Composer.h"
#include "tools/Instruments.h"
#include "tools/Tunes.h"

namespace {

enum Sample { Flute = 1, Bell, Pad, Bass };
enum Channel { MelodyCh, BellCh, Pad1Ch, Pad2Ch, Pad3Ch, BassCh };
constexpr int ChannelCount = 6;
constexpr int RowsPerHalfBar = 8;

// Two chords a bar, one a half bar.
const char* const Chords[8] = {"Am", "Am", "F", "F", "Dm", "E", "Am", "Am"};

}  // namespace

ModuleSong composeGameOverTune() {
    ModuleSong song;
    song.name = "Trimarble - game over";
    song.channels = ChannelCount;
    song.speed = 6;
    song.tempo = 80;  // a row lasts 0.1875 s
    song.samples = {fluteLead(), bellKeys(), warmPad(), roundBass()};
    song.samples[0].volume = 34;
    song.samples[2].volume = 18;
    song.samples[3].volume = 36;

    ModulePattern p(64, ChannelCount);
    writeLine(p, MelodyCh, Flute, 0,
              "E5/8 C5/4 A4/4 "
              "F5/8 E5/4 C5/4 "
              "D5/6 F5/2 E5/6 G#4/2 "
              "A4/12 r/4");
    for (int half = 0; half < 8; ++half) {
        Chord chord = chordNamed(Chords[half]);
        int at = half * RowsPerHalfBar;
        std::vector<int> tones = voiced(chord, 57);
        if (half == 0 || Chords[half] != Chords[half - 1]) {
            for (int voice = 0; voice < 3; ++voice) {
                putNote(p, at, Pad1Ch + voice, tones[static_cast<size_t>(voice)], Pad);
            }
            putNote(p, at, BassCh, 33 + (chord.root + 3) % 12, Bass);
        }
        // A slow broken chord in the bells, an eighth note apart.
        std::vector<int> bells = voiced(chord, 69);
        const int steps[4] = {0, 1, 2, 1};
        for (int step = 0; step < 4; ++step) {
            putNote(p, at + step * 2, BellCh, bells[static_cast<size_t>(steps[step])], Bell,
                    step == 0 ? 20 : 14);
        }
    }
    // Let the last bar breathe: the pad and the bass end before the loop.
    for (int channel = Pad1Ch; channel <= BassCh; ++channel) {
        putNote(p, 62, channel, NoteCut, 0);
    }
    song.patterns.push_back(p);
    song.order = {0};
    return song;
}
