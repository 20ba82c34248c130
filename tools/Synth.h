#pragma once

#include <string>
#include <vector>

#include "tools/ModuleSong.h"

// Everything the generator synthesizes runs at the mixer's rate.
constexpr int SynthRate = 22050;

// A pitched instrument built from whole-number harmonics of a cycle of
// `period` frames, so a loop of whole cycles repeats without a seam.
struct ToneRecipe {
    int period = 64;               // frames a cycle
    std::vector<float> harmonics;  // amplitude of harmonics 1, 2, 3, ...
    float attackSeconds = 0.005f;
    float decaySeconds = 0.2f;     // time constant from full level down to the sustain
    float sustain = 0.0f;          // level held in the loop; 0 = the note dies away unlooped
    float brightnessDecay = 0.0f;  // extra fading of harmonic h: exp(-h * this * t)
    int chorusPeriod = 0;          // a second voice of this period (0 = none)
    float bodySeconds = 0.5f;      // sound before the loop (or all of it when unlooped)
};

ModuleSample makeTone(const std::string& name, const ToneRecipe& recipe);

// Unpitched percussion, recorded at SynthRate; play it at note 60.
ModuleSample makeKick(const std::string& name, float startHz, float endHz, float seconds);
ModuleSample makeSnare(const std::string& name, float seconds);
ModuleSample makeHat(const std::string& name, float seconds, unsigned seed);

// Scales a sound so its largest sample is `peak` of full scale and converts
// it to 16-bit.
std::vector<int16_t> toPcm16(const std::vector<float>& sound, float peak);

// A short fade at both ends, so a sound starts and stops without a click.
void softenEnds(std::vector<float>& sound, int fadeFrames);

// One-pole filters over a whole sound.
std::vector<float> lowPass(const std::vector<float>& in, float cutoffHz);
std::vector<float> highPass(const std::vector<float>& in, float cutoffHz);
