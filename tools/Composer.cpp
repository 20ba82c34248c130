/*
 * Turns chord names and lines of text into cells of a module pattern. Note and chord names share
 * one pitch reader, which yields a pitch class from 0 to 11; octaves are added afterwards. Lines
 * of text end in putNote, which tunes also call directly for chords and single hits, so its bounds
 * check guards both routes.
 */
#include "tools/Composer.h"

#include <cctype>
#include <cstdlib>
#include <sstream>

namespace {

int pitchClass(char letter) {
    switch (std::toupper(static_cast<unsigned char>(letter))) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            return -1;
    }
}

// Reads "C", "C#", "Bb" at the front of text; answers the characters used.
size_t readPitch(const std::string& text, int* pitch) {
    if (text.empty() || pitchClass(text[0]) < 0) {
        return 0;
    }
    int p = pitchClass(text[0]);
    size_t used = 1;
    // Only the second character can be an accidental. The wrap below keeps the result in range: B#
    // goes from 12 to 0.
    if (text.size() > 1 && text[1] == '#') {
        p += 1;
        used = 2;
    } else if (text.size() > 1 && text[1] == 'b') {
        p -= 1;
        used = 2;
    }
    *pitch = (p + 12) % 12;
    return used;
}

}  // namespace

Chord chordNamed(const std::string& name) {
    Chord chord;
    size_t used = readPitch(name, &chord.root);
    std::string quality = name.substr(used);
    bool minor = !quality.empty() && quality[0] == 'm';
    chord.intervals = {0, minor ? 3 : 4, 7};
    if (quality.find('7') != std::string::npos) {
        chord.intervals.push_back(10);
    }
    return chord;
}

// Tones keep the order of the intervals, not of pitch. F with low 57 starts as 5, 9, 12 and
// becomes 65, 57, 60.
std::vector<int> voiced(const Chord& chord, int low) {
    std::vector<int> notes;
    for (int interval : chord.intervals) {
        int note = chord.root + interval;
        while (note < low) {
            note += 12;
        }
        while (note >= low + 12) {
            note -= 12;
        }
        notes.push_back(note);
    }
    return notes;
}

int noteNamed(const std::string& name) {
    int pitch = 0;
    size_t used = readPitch(name, &pitch);
    // A name without an octave, such as "C#", is no note here. "G#4" gives 12 * 5 + 8 = 68.
    if (used == 0 || used >= name.size()) {
        return NoNote;
    }
    int octave = std::atoi(name.c_str() + used);
    return 12 * (octave + 1) + pitch;
}

void putNote(ModulePattern& pattern, int row, int channel, int note, int sample, int volume) {
    // Cells outside the pattern are ignored, so a line that runs past the end loses its tail
    // without harm.
    if (row < 0 || row >= pattern.rows || channel < 0 || channel >= pattern.channels) {
        return;
    }
    ModuleCell& cell = pattern.at(row, channel);
    cell.note = note;
    cell.sample = note == NoteCut ? 0 : sample;
    cell.volume = note == NoteCut ? -1 : volume;
}

int writeLine(ModulePattern& pattern, int channel, int sample, int firstRow,
              const std::string& text, int transpose) {
    std::istringstream tokens(text);
    std::string token;
    int row = firstRow;
    while (tokens >> token) {
        int length = 1;
        int volume = -1;
        // The volume is cut off before the length, so it must come last in the token. "E5/8:40"
        // leaves "E5/8" with volume 40, then "E5" with length 8.
        size_t colon = token.find(':');
        if (colon != std::string::npos) {
            volume = std::atoi(token.c_str() + colon + 1);
            token = token.substr(0, colon);
        }
        size_t slash = token.find('/');
        if (slash != std::string::npos) {
            length = std::atoi(token.c_str() + slash + 1);
            token = token.substr(0, slash);
        }
        if (token == "r") {
            putNote(pattern, row, channel, NoteCut, 0);
        } else if (token != "-") {
            int note = noteNamed(token);
            if (note != NoNote) {
                putNote(pattern, row, channel, note + transpose, sample, volume);
            }
        }
        // Time moves on even when a token is unreadable, so the notes after it stay in place.
        row += length;
    }
    return row;
}
