#pragma once

#include <string>
#include <vector>

#include "tools/ModuleSong.h"

// Helpers for writing tunes as text and chords.

// A chord by name: "C", "Am", "F#m", "Bb", "G7" (root and triad, with a
// minor seventh for 7).
struct Chord {
    int root = 0;  // pitch class, 0 = C
    std::vector<int> intervals;
};
Chord chordNamed(const std::string& name);

// The chord's tones as MIDI notes, each moved by octaves into [low, low + 12).
std::vector<int> voiced(const Chord& chord, int low);

// The MIDI number of a note name with octave: "C4" = 60, "F#3", "Bb5".
// Answers NoNote for text that is not a note.
int noteNamed(const std::string& name);

// Writes a line of music into one channel, starting at firstRow. Tokens are
// separated by spaces: a note name ("E5"), "r" for a rest (cuts the sound)
// or "-" to let the sound go on; each may end in "/rows" (how many rows it
// lasts, 1 by default) and ":volume" (0 to 64). Answers the row after the
// last token.
int writeLine(ModulePattern& pattern, int channel, int sample, int firstRow,
              const std::string& text, int transpose = 0);

// Places one note (or NoteCut) in a cell.
void putNote(ModulePattern& pattern, int row, int channel, int note, int sample, int volume = -1);
