/*
 * Computes instrument samples from formulas: summed harmonics for pitched tones, a swept sine for
 * the kick, filtered noise for the snare and hats. Each maker fills a float buffer at SynthRate,
 * shapes it over time, fades its ends unless it loops, and hands it to toPcm16. That last step
 * rescales to a fixed peak, so inside a maker only the relative levels of the parts matter.
 * Nothing is kept between calls.
 */
#include "tools/Synth.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/Noise.h"

namespace {

constexpr double TwoPi = 6.283185307179586;
constexpr double MiddleCHz = 261.6255653005986;

// Rises in a straight line to 1 over the attack, then falls exponentially to the sustain level:
// with sustain 0.4, one decaySeconds after the attack gives 0.4 + 0.6 * 0.37 = 0.62.
float envelopeAt(const ToneRecipe& recipe, double t) {
    double attack = std::max(1e-4, static_cast<double>(recipe.attackSeconds));
    if (t < attack) {
        return static_cast<float>(t / attack);
    }
    double fall = std::exp(-(t - attack) / recipe.decaySeconds);
    return static_cast<float>(recipe.sustain + (1.0 - recipe.sustain) * fall);
}

double voiceSample(const ToneRecipe& recipe, int period, int frame, double time) {
    double value = 0.0;
    for (size_t i = 0; i < recipe.harmonics.size(); ++i) {
        double h = static_cast<double>(i + 1);
        double fade = std::exp(-h * recipe.brightnessDecay * time);
        // Whole cycles of `period` frames: the phase is exact at every frame.
        long cycleFrame = (static_cast<long>(frame) * static_cast<long>(i + 1)) % period;
        value += recipe.harmonics[i] * fade * std::sin(TwoPi * cycleFrame / period);
    }
    return value;
}

}  // namespace

// The playback rate makes one cycle last one period of middle C: 64 frames a cycle needs 261.63 *
// 64 = 16744 frames a second. recipe.period must be above zero, as the phase is divided by it.
ModuleSample makeTone(const std::string& name, const ToneRecipe& recipe) {
    const bool looped = recipe.sustain > 0.0f;
    int body = static_cast<int>(recipe.bodySeconds * SynthRate);
    int loopLength = 0;
    if (looped) {
        // A loop must hold whole cycles of both voices, hence the least common multiple. With one
        // voice it is the smallest multiple of the period that reaches 512 frames: period 100
        // gives 100 * (5 + 1) = 600.
        loopLength = recipe.chorusPeriod > 0 ? std::lcm(recipe.period, recipe.chorusPeriod)
                                             : recipe.period * ((511 / recipe.period) + 1);
    }
    std::vector<float> sound(static_cast<size_t>(body + loopLength));
    for (int n = 0; n < body + loopLength; ++n) {
        // The loop holds the sound as it stands at the end of the body.
        double time = static_cast<double>(std::min(n, body)) / SynthRate;
        double value = voiceSample(recipe, recipe.period, n, time);
        if (recipe.chorusPeriod > 0) {
            value = 0.5 * (value + voiceSample(recipe, recipe.chorusPeriod, n, time));
        }
        sound[static_cast<size_t>(n)] = static_cast<float>(value) * envelopeAt(recipe, time);
    }
    // Fading a looped sample would put a dip into each pass of the loop.
    if (!looped) {
        softenEnds(sound, 64);
    }
    ModuleSample sample;
    sample.name = name;
    sample.frames = toPcm16(sound, 0.9f);
    sample.loopStart = looped ? static_cast<uint32_t>(body) : 0;
    sample.loopLength = static_cast<uint32_t>(loopLength);
    // With a chorus voice the pitch sits between the two.
    sample.middleCRate =
        recipe.chorusPeriod > 0
            ? MiddleCHz * std::sqrt(static_cast<double>(recipe.period) * recipe.chorusPeriod)
            : MiddleCHz * recipe.period;
    return sample;
}

ModuleSample makeKick(const std::string& name, float startHz, float endHz, float seconds) {
    int frames = static_cast<int>(seconds * SynthRate);
    std::vector<float> sound(static_cast<size_t>(frames));
    double phase = 0.0;
    for (int n = 0; n < frames; ++n) {
        double t = static_cast<double>(n) / SynthRate;
        double hz = endHz + (startHz - endHz) * std::exp(-t / 0.035);
        // The phase is summed frame by frame because the pitch keeps falling; sin(TwoPi * hz * t)
        // would apply the current pitch to all the time gone by.
        phase += TwoPi * hz / SynthRate;
        double body = std::sin(phase) * std::exp(-t / (seconds * 0.35));
        double click = std::exp(-t / 0.002) * 0.4;
        sound[static_cast<size_t>(n)] = static_cast<float>(body + click * std::sin(phase * 3.0));
    }
    softenEnds(sound, 32);
    ModuleSample sample;
    sample.name = name;
    sample.frames = toPcm16(sound, 0.9f);
    return sample;
}

ModuleSample makeSnare(const std::string& name, float seconds) {
    int frames = static_cast<int>(seconds * SynthRate);
    NoiseSource noise(7u);
    std::vector<float> hiss(static_cast<size_t>(frames));
    for (float& v : hiss) {
        v = noise.next();
    }
    hiss = lowPass(highPass(hiss, 900.0f), 7000.0f);
    std::vector<float> sound(static_cast<size_t>(frames));
    for (int n = 0; n < frames; ++n) {
        double t = static_cast<double>(n) / SynthRate;
        double tone = std::sin(TwoPi * 185.0 * t) * std::exp(-t / 0.03) * 0.7;
        // The rattle's decay grows with seconds while the tone's stays at 30 ms, so a longer snare
        // gains only hiss.
        double rattle = hiss[static_cast<size_t>(n)] * std::exp(-t / (seconds * 0.3)) * 1.6;
        sound[static_cast<size_t>(n)] = static_cast<float>(tone + rattle);
    }
    softenEnds(sound, 16);
    ModuleSample sample;
    sample.name = name;
    sample.frames = toPcm16(sound, 0.9f);
    return sample;
}

ModuleSample makeHat(const std::string& name, float seconds, unsigned seed) {
    int frames = static_cast<int>(seconds * SynthRate);
    NoiseSource noise(seed);
    std::vector<float> sound(static_cast<size_t>(frames));
    for (float& v : sound) {
        v = noise.next();
    }
    // One pole cuts gently, so two passes in a row thin out the lows more steeply.
    sound = highPass(highPass(sound, 6000.0f), 5000.0f);
    for (int n = 0; n < frames; ++n) {
        double t = static_cast<double>(n) / SynthRate;
        sound[static_cast<size_t>(n)] *= static_cast<float>(std::exp(-t / (seconds * 0.3)));
    }
    softenEnds(sound, 16);
    ModuleSample sample;
    sample.name = name;
    sample.frames = toPcm16(sound, 0.9f);
    return sample;
}

std::vector<int16_t> toPcm16(const std::vector<float>& sound, float peak) {
    float largest = 0.0f;
    for (float v : sound) {
        largest = std::max(largest, std::fabs(v));
    }
    // Silence gets gain 0 instead of a division by zero. Otherwise a largest value of 0.5 with
    // peak 0.9 gives 58981, and a sample of 0.25 becomes 14745.
    float gain = largest > 0.0f ? peak * 32767.0f / largest : 0.0f;
    std::vector<int16_t> out;
    out.reserve(sound.size());
    for (float v : sound) {
        long s = std::lround(v * gain);
        out.push_back(static_cast<int16_t>(std::clamp(s, -32767L, 32767L)));
    }
    return out;
}

void softenEnds(std::vector<float>& sound, int fadeFrames) {
    int n = static_cast<int>(sound.size());
    // At most half the sound, so the two fades never overlap; a sound of one frame or none is left
    // alone.
    int fade = std::min(fadeFrames, n / 2);
    for (int i = 0; i < fade; ++i) {
        float gain = static_cast<float>(i) / fade;
        sound[static_cast<size_t>(i)] *= gain;
        sound[static_cast<size_t>(n - 1 - i)] *= gain;
    }
}

std::vector<float> lowPass(const std::vector<float>& in, float cutoffHz) {
    // Share of the gap to the input that is closed each frame: 900 Hz gives 1 - exp(-0.256) =
    // 0.23.
    float k = static_cast<float>(1.0 - std::exp(-TwoPi * cutoffHz / SynthRate));
    std::vector<float> out(in.size());
    float state = 0.0f;
    for (size_t i = 0; i < in.size(); ++i) {
        state += (in[i] - state) * k;
        out[i] = state;
    }
    return out;
}

std::vector<float> highPass(const std::vector<float>& in, float cutoffHz) {
    std::vector<float> low = lowPass(in, cutoffHz);
    std::vector<float> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        out[i] = in[i] - low[i];
    }
    return out;
}
