// The play music: C major, 150 beats a minute, a row is a sixteenth note,
// four bars a pattern. Order: intro, verse, verse answer, chorus, chorus
// close, bridge, bridge build, chorus, chorus close - then back to the intro,
// which follows the closing C chord naturally.
#include <string>
#include <vector>

#include "tools/Composer.h"
#include "tools/Instruments.h"
#include "tools/Tunes.h"

namespace {

// Numbered from 1 in the order of song.samples in composePlayTune: Lead is pluckLead, OpenHat is
// openHat. Change both lists together.
enum Sample { Lead = 1, Bell, Pad, Bass, Kick, Snare, Hat, OpenHat };
// Counted from 0, ten in all to match ChannelCount. The three pad channels must stay next to each
// other, because writePad adds the voice number to Pad1Ch.
enum Channel { LeadCh, BellCh, Pad1Ch, Pad2Ch, Pad3Ch, BassCh, KickCh, SnareCh, HatCh, EchoCh };
constexpr int ChannelCount = 10;
constexpr int RowsPerBar = 16;

enum class Drums { Intro, Verse, Chorus, Bridge, Build };
enum class PadStyle { Held, Stabs };

// What one pattern of four bars is written from. The writers index chords with bars 0 to 3
// unchecked, so a section needs at least four names. The table below fills the fields by position,
// so their order matters.
struct Section {
    std::vector<std::string> chords;  // one a bar
    std::string melody;               // the lead
    std::string harmony;              // a softer second voice, may be empty
    Drums drums;
    PadStyle pad;
    bool arpeggio;
    bool fill;  // a snare fill into the next section
};

// Writes kick, then snare, then hats for each of the four bars. Intro, Verse and Build share the
// default kick; the snare and hats are chosen separately below.
void writeDrums(ModulePattern& p, Drums style, bool fill) {
    for (int bar = 0; bar < 4; ++bar) {
        int at = bar * RowsPerBar;
        bool lastBar = bar == 3;
        switch (style) {
            case Drums::Chorus:
                for (int beat = 0; beat < 4; ++beat) {
                    // A beat is four rows, so the chorus kick lands on rows 0, 4, 8 and 12 of the
                    // bar.
                    putNote(p, at + beat * 4, KickCh, 60, Kick);
                }
                break;
            case Drums::Bridge:
                putNote(p, at, KickCh, 60, Kick);
                putNote(p, at + 10, KickCh, 60, Kick, 48);
                break;
            default:
                putNote(p, at, KickCh, 60, Kick);
                putNote(p, at + 8, KickCh, 60, Kick);
                putNote(p, at + 10, KickCh, 60, Kick, 46);
                break;
        }
        if (style == Drums::Bridge) {
            // The bridge has a single soft snare a bar, on the last beat, in place of the usual
            // two.
            putNote(p, at + 12, SnareCh, 60, Snare, 34);
        } else if (style == Drums::Build) {
            for (int beat = 0; beat < 4; ++beat) {
                // Extra hits between the beats swell through the section: the volume runs from 16
                // in the first bar to 16 + 18 + 6 = 40 on the last beat of the fourth.
                putNote(p, at + beat * 4 + 2, SnareCh, 60, Snare, 16 + bar * 6 + beat * 2);
            }
            putNote(p, at + 4, SnareCh, 60, Snare);
            putNote(p, at + 12, SnareCh, 60, Snare);
        } else {
            putNote(p, at + 4, SnareCh, 60, Snare);
            putNote(p, at + 12, SnareCh, 60, Snare);
        }
        if (lastBar && fill) {
            // The last bar begins at row 48, so the fill starts at row 56, and its eight entries
            // match the eight rows left. It is written after the regular snare on the same
            // channel.
            writeLine(p, SnareCh, Snare, at + 8, "C4:24 C4:28 - C4:32 C4:36 C4:40 C4:46 C4:52");
        }
        // Hats: eighths, or sixteenths with open offbeats in the chorus.
        for (int step = 0; step < RowsPerBar; ++step) {
            int row = at + step;
            if (style == Drums::Chorus) {
                if (step % 4 == 2) {
                    putNote(p, row, HatCh, 60, OpenHat);
                } else {
                    // Steps 0, 1 and 3 of a beat arrive here: 22 falls on the beat and 12 on the
                    // sixteenths around the open hat.
                    putNote(p, row, HatCh, 60, Hat, step % 2 == 0 ? 22 : 12);
                }
            } else if (step % 2 == 0) {
                // Outside the chorus the offbeat carries the accent, 24 against 14 on the beat.
                putNote(p, row, HatCh, 60, Hat, step % 4 == 2 ? 24 : 14);
            }
        }
    }
}

// Builds the bass from the chord roots alone. With a chord root of 0 the ordinary pattern plays
// 36, 48, 36, 48, 36, 48, 36, 43.
void writeBass(ModulePattern& p, const Section& s) {
    for (int bar = 0; bar < 4; ++bar) {
        int root = 36 + chordNamed(s.chords[static_cast<size_t>(bar)]).root;
        int fifth = root + 7;
        int at = bar * RowsPerBar;
        // The bridge swaps the eighths for four notes, on rows 0, 6, 8 and 14, and skips the loop
        // below.
        if (s.drums == Drums::Bridge) {
            putNote(p, at, BassCh, root, Bass);
            putNote(p, at + 6, BassCh, root, Bass, 36);
            putNote(p, at + 8, BassCh, fifth, Bass, 44);
            putNote(p, at + 14, BassCh, root + 12, Bass, 36);
            continue;
        }
        // Octave-bouncing eighths keep the feet moving.
        for (int eighth = 0; eighth < 8; ++eighth) {
            bool up = eighth % 2 == 1;
            int note = up ? root + 12 : root;
            // The seventh index is an upper eighth, so the fifth replaces the octave but keeps the
            // softer volume of 40.
            if (eighth == 7) {
                note = fifth;
            }
            putNote(p, at + eighth * 2, BassCh, note, Bass, up ? 40 : 52);
        }
    }
}

// Spreads the chord over three channels, one tone each, so the tones sound together. voiced must
// give at least three tones.
void writePad(ModulePattern& p, const Section& s) {
    for (int bar = 0; bar < 4; ++bar) {
        std::vector<int> tones = voiced(chordNamed(s.chords[static_cast<size_t>(bar)]), 55);
        int at = bar * RowsPerBar;
        for (int voice = 0; voice < 3; ++voice) {
            int channel = Pad1Ch + voice;
            if (s.pad == PadStyle::Held) {
                // A held chord is struck once at the start of the bar and gets no cut.
                putNote(p, at, channel, tones[static_cast<size_t>(voice)], Pad);
            } else {
                // Stabs start midway between beats, on rows 2, 6, 10 and 14. A note cut ends the
                // first one on row 4, so it lasts an eighth.
                for (int offbeat = 2; offbeat < RowsPerBar; offbeat += 4) {
                    putNote(p, at + offbeat, channel, tones[static_cast<size_t>(voice)], Pad, 20);
                    putNote(p, at + offbeat + 2, channel, NoteCut, 0);
                }
            }
        }
    }
}

// Runs up and down the chord in sixteenths, louder at 30 on the first step of each beat and 20
// elsewhere.
void writeArpeggio(ModulePattern& p, const Section& s) {
    // Indexes into tones. The climb and fall takes six steps, so its low point shifts against the
    // four-step beat; two rounds and a last climb fill the 16.
    const int steps[RowsPerBar] = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3};
    for (int bar = 0; bar < 4; ++bar) {
        std::vector<int> tones = voiced(chordNamed(s.chords[static_cast<size_t>(bar)]), 64);
        // With three tones from voiced, this becomes index 3: the first tone an octave higher.
        tones.push_back(tones[0] + 12);
        for (int step = 0; step < RowsPerBar; ++step) {
            int volume = step % 4 == 0 ? 30 : 20;
            putNote(p, bar * RowsPerBar + step, BellCh, tones[static_cast<size_t>(steps[step])],
                    Bell, volume);
        }
    }
}

ModulePattern writeSection(const Section& s) {
    ModulePattern p(4 * RowsPerBar, ChannelCount);
    writeDrums(p, s.drums, s.fill);
    writeBass(p, s);
    writePad(p, s);
    if (s.arpeggio) {
        writeArpeggio(p, s);
    }
    writeLine(p, LeadCh, Lead, 0, s.melody);
    // The harmony uses the lead's sample on a channel of its own, so its notes do not displace the
    // melody's.
    writeLine(p, EchoCh, Lead, 0, s.harmony);
    return p;
}

// A section's place here is its pattern number in song.order. In the melodies and harmonies the
// figures after the slashes add up to 16 rows a bar, 64 a section; keep that sum when editing a
// bar.
const Section Sections[] = {
    // 0: intro
    {{"C", "G", "Am", "F"}, "r/64", "", Drums::Intro, PadStyle::Held, true, true},
    // 1: verse
    {{"C", "G", "Am", "F"},
     "E5/4 G5/2 E5/2 C5/4 D5/2 E5/2 "
     "D5/4 B4/2 D5/2 G5/6 r/2 "
     "C5/2 E5/2 A5/4 G5/2 E5/2 C5/2 E5/2 "
     "F5/6 E5/2 C5/4 A4/2 r/2",
     "",
     Drums::Verse,
     PadStyle::Held,
     false,
     false},
    // 2: verse answer
    {{"C", "G", "F", "G"},
     "E5/4 G5/2 E5/2 C6/4 B5/2 A5/2 "
     "G5/4 D5/2 G5/2 B5/6 r/2 "
     "A5/2 G5/2 F5/4 C5/2 F5/2 A5/4 "
     "G5/8 F5/2 E5/2 D5/4",
     "",
     Drums::Verse,
     PadStyle::Held,
     true,
     true},
    // 3: chorus
    {{"Am", "F", "C", "G"},
     "A5/3 A5/3 G5/2 E5/4 C5/2 E5/2 "
     "F5/3 A5/3 C6/2 A5/4 F5/2 G5/2 "
     "G5/3 E5/3 C5/2 E5/4 G5/2 C6/2 "
     "B5/6 A5/2 G5/4 D5/4",
     "E5/3:22 E5/3:22 D5/2:22 C5/4:22 A4/2:22 C5/2:22 "
     "C5/3:22 F5/3:22 A5/2:22 F5/4:22 C5/2:22 D5/2:22 "
     "E5/3:22 C5/3:22 G4/2:22 C5/4:22 E5/2:22 G5/2:22 "
     "G5/6:22 F5/2:22 D5/4:22 B4/4:22",
     Drums::Chorus,
     PadStyle::Stabs,
     true,
     false},
    // 4: chorus close
    {{"Am", "F", "G", "C"},
     "A5/3 A5/3 G5/2 E5/4 C5/2 E5/2 "
     "F5/3 A5/3 C6/2 D6/4 C6/2 A5/2 "
     "B5/3 G5/3 D5/2 G5/4 A5/2 B5/2 "
     "C6/10 r/6",
     "E5/3:22 E5/3:22 D5/2:22 C5/4:22 A4/2:22 C5/2:22 "
     "C5/3:22 F5/3:22 A5/2:22 A5/4:22 A5/2:22 F5/2:22 "
     "G5/3:22 D5/3:22 B4/2:22 D5/4:22 F5/2:22 G5/2:22 "
     "E5/10:22 r/6",
     Drums::Chorus,
     PadStyle::Stabs,
     true,
     true},
    // 5: bridge
    {{"F", "G", "Em", "Am"},
     "A5/6 G5/2 F5/4 E5/4 "
     "D5/6 E5/2 G5/8 "
     "B5/6 A5/2 G5/4 E5/4 "
     "A5/12 r/4",
     "",
     Drums::Bridge,
     PadStyle::Held,
     true,
     false},
    // 6: bridge build
    {{"Dm", "G", "Em", "G"},
     "F5/6 E5/2 D5/4 F5/4 "
     "G5/6 A5/2 B5/8 "
     "E6/4 D6/4 B5/4 G5/4 "
     "D6/8 B5/2 C6/2 D6/4",
     "",
     Drums::Build,
     PadStyle::Held,
     true,
     true},
};

}  // namespace

ModuleSong composePlayTune() {
    ModuleSong song;
    song.name = "Trimarble - play";
    song.channels = ChannelCount;
    song.speed = 6;
    // By the tracker convention a tick is 2.5 / tempo seconds, here 1/60 s, and speed 6 puts six
    // ticks in a row.
    song.tempo = 150;  // a row lasts 0.1 s
    song.samples = {pluckLead(),  bellKeys(),   warmPad(),   roundBass(),
                    punchyKick(), tightSnare(), closedHat(), openHat()};
    for (const Section& section : Sections) {
        song.patterns.push_back(writeSection(section));
    }
    // Entries are indexes into Sections, with the chorus pair 3 and 4 used twice. Nine patterns of
    // 64 rows at 0.1 s make a loop of 57.6 s.
    song.order = {0, 1, 2, 3, 4, 5, 6, 3, 4};
    return song;
}
