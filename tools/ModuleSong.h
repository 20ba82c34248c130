#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A tune as the generator composes it, independent of the file format that
// stores it (XmWriter, ItWriter).

// One mono 16-bit sample and how it plays.
struct ModuleSample {
    std::string name;
    std::vector<int16_t> frames;
    uint32_t loopStart = 0;   // frames
    uint32_t loopLength = 0;  // frames; 0 = plays once
    // Playback rate in Hz at which the sample sounds at its own pitch when
    // note 60 (middle C) is played.
    double middleCRate = 22050.0;
    int volume = 64;  // 0 to 64
    int pan = 128;    // 0 left, 128 centre, 255 right
};

// Note numbers are MIDI numbers: 60 is middle C.
constexpr int NoNote = 0;
constexpr int NoteCut = -1;

struct ModuleCell {
    int note = NoNote;
    int sample = 0;   // 1-based, 0 = none
    int volume = -1;  // 0 to 64, -1 = the sample's own
};

struct ModulePattern {
    int rows = 64;
    int channels = 8;
    std::vector<ModuleCell> cells;

    ModulePattern(int rowCount, int channelCount);
    ModuleCell& at(int row, int channel);
    const ModuleCell& at(int row, int channel) const;
};

struct ModuleSong {
    std::string name;
    int channels = 8;
    int speed = 6;    // ticks a row
    int tempo = 125;  // a tick lasts 2.5 / tempo seconds
    std::vector<ModuleSample> samples;
    std::vector<ModulePattern> patterns;
    std::vector<int> order;

    // Seconds the song takes from the first order to its end.
    double lengthSeconds() const;
};
