// The title music: F major at 100 beats a minute, sixteen bars. A flute-like
// melody over bells, a warm pad, a walking bass and light drums; the last
// bar's C7 leads back into the opening F.
#include <string>
#include <vector>

#include "tools/Composer.h"
#include "tools/Instruments.h"
#include "tools/Tunes.h"

namespace {

enum Sample { Flute = 1, Bell, Pad, Bass, Kick, Hat };
enum Channel { MelodyCh, BellCh, Pad1Ch, Pad2Ch, Pad3Ch, BassCh, KickCh, HatCh };
constexpr int ChannelCount = 8;
constexpr int RowsPerBar = 16;

struct Phrase {
    const char* chords[4];
    const char* melody;
};

const Phrase Phrases[] = {
    {{"F", "Dm", "Bb", "C"},
     "C5/4 F5/4 A5/6 G5/2 "
     "F5/4 D5/4 A4/8 "
     "Bb4/4 D5/4 F5/4 Bb5/4 "
     "A5/6 G5/2 E5/4 C5/4"},
    {{"F", "Am", "Gm", "C"},
     "C5/4 F5/4 A5/6 C6/2 "
     "C6/4 A5/4 E5/8 "
     "D5/4 G5/4 Bb5/6 A5/2 "
     "G5/12 r/4"},
    {{"Dm", "Bb", "F", "C"},
     "D6/6 C6/2 A5/4 F5/4 "
     "D6/6 C6/2 Bb5/4 F5/4 "
     "C6/6 A5/2 F5/4 A5/4 "
     "G5/8 E5/4 G5/4"},
    {{"Bb", "C", "F", "C7"},
     "F5/4 Bb5/4 D6/6 C6/2 "
     "C6/4 G5/4 E5/6 G5/2 "
     "F5/6 A5/2 C6/4 A5/4 "
     "G5/8 r/8"},
};

ModulePattern writePhrase(const Phrase& phrase) {
    ModulePattern p(4 * RowsPerBar, ChannelCount);
    writeLine(p, MelodyCh, Flute, 0, phrase.melody);
    for (int bar = 0; bar < 4; ++bar) {
        Chord chord = chordNamed(phrase.chords[bar]);
        int at = bar * RowsPerBar;
        std::vector<int> pad = voiced(chord, 57);
        for (int voice = 0; voice < 3; ++voice) {
            putNote(p, at, Pad1Ch + voice, pad[static_cast<size_t>(voice)], Pad);
        }
        // Bass: root, fifth, and a step into the next bar.
        int root = 36 + chord.root;
        putNote(p, at, BassCh, root, Bass);
        putNote(p, at + 6, BassCh, root, Bass, 30);
        putNote(p, at + 8, BassCh, root + 7, Bass, 40);
        putNote(p, at + 14, BassCh, root + 12, Bass, 30);
        // Bells: a rising and falling broken chord in eighths.
        std::vector<int> bells = voiced(chord, 65);
        bells.push_back(bells[0] + 12);
        const int steps[8] = {0, 1, 2, 3, 2, 1, 2, 1};
        for (int step = 0; step < 8; ++step) {
            putNote(p, at + step * 2, BellCh, bells[static_cast<size_t>(steps[step])], Bell,
                    step % 4 == 0 ? 22 : 15);
        }
        putNote(p, at, KickCh, 60, Kick);
        putNote(p, at + 8, KickCh, 60, Kick, 32);
        for (int offbeat = 2; offbeat < RowsPerBar; offbeat += 4) {
            putNote(p, at + offbeat, HatCh, 60, Hat, 14);
        }
        putNote(p, at + 12, HatCh, 60, Hat, 18);
    }
    return p;
}

}  // namespace

ModuleSong composeTitleTune() {
    ModuleSong song;
    song.name = "Trimarble - title";
    song.channels = ChannelCount;
    song.speed = 6;
    song.tempo = 100;  // a row lasts 0.15 s
    song.samples = {fluteLead(), bellKeys(), warmPad(), roundBass(), softKick(), closedHat()};
    song.samples[3].volume = 40;
    for (const Phrase& phrase : Phrases) {
        song.patterns.push_back(writePhrase(phrase));
    }
    song.order = {0, 1, 2, 3};
    return song;
}
