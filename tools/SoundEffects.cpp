/*
 * Synthesizes four short sound effects as float samples at SynthRate. Each function takes a silent
 * buffer that fixes the length, works out every sample from its time in seconds using decaying
 * sine waves, and passes the result through softenEnds last. The only noise comes from a generator
 * with a fixed seed, so repeated runs give the same samples.
 */
#include "tools/SoundEffects.h"

#include <cmath>

#include "tools/Noise.h"
#include "tools/Synth.h"

namespace {

constexpr double TwoPi = 6.283185307179586;

std::vector<float> silence(float seconds) {
    return std::vector<float>(static_cast<size_t>(seconds * SynthRate), 0.0f);
}

// Adds a struck bell at `startSeconds`: a few inharmonic partials, each
// dying away at its own pace.
void addBell(std::vector<float>& out, double startSeconds, double hz, double amplitude,
             double seconds) {
    const double ratios[3] = {1.0, 2.76, 5.4};
    const double weights[3] = {1.0, 0.35, 0.12};
    const double lives[3] = {1.0, 0.4, 0.15};
    size_t first = static_cast<size_t>(startSeconds * SynthRate);
    for (size_t n = first; n < out.size(); ++n) {
        double t = static_cast<double>(n - first) / SynthRate;
        // A 2 ms ramp from zero, so that the strike does not start with a click.
        double attack = std::min(1.0, t / 0.002);
        double value = 0.0;
        for (int k = 0; k < 3; ++k) {
            value += weights[k] * std::sin(TwoPi * hz * ratios[k] * t) *
                     std::exp(-t / (seconds * 0.3 * lives[k]));
        }
        out[n] += static_cast<float>(amplitude * attack * value);
    }
}

}  // namespace

std::vector<float> synthesizePin() {
    std::vector<float> out = silence(0.5f);
    addBell(out, 0.0, 1318.51, 0.8, 0.45);   // E6
    // Enters 0.06 s later, while the first bell is still sounding.
    addBell(out, 0.06, 1975.53, 0.7, 0.44);  // B6
    softenEnds(out, 32);
    return out;
}

std::vector<float> synthesizeKoro() {
    std::vector<float> out = silence(0.09f);
    NoiseSource noise(17u);
    // Must be as long as out, because the loop below reads both with the same index.
    std::vector<float> tick(out.size());
    for (float& v : tick) {
        v = noise.next();
    }
    tick = highPass(tick, 3000.0f);
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / SynthRate;
        // Two tones make the knock, the lower one fading more slowly. The filtered noise dies away
        // within a few milliseconds and marks only the impact.
        double knock = std::sin(TwoPi * 2400.0 * t) * std::exp(-t / 0.012) +
                       0.8 * std::sin(TwoPi * 1150.0 * t) * std::exp(-t / 0.022);
        double click = tick[n] * std::exp(-t / 0.0015) * 0.8;
        out[n] = static_cast<float>(knock + click);
    }
    softenEnds(out, 8);
    return out;
}

std::vector<float> synthesizePuwa() {
    std::vector<float> out = silence(0.26f);
    double phase = 0.0;
    for (size_t n = 0; n < out.size(); ++n) {
        double t = static_cast<double>(n) / SynthRate;
        // The pitch swells up and sinks back: "pu-wa".
        double hz =
            300.0 + 260.0 * std::sin(TwoPi * 1.6 * std::min(t, 0.3125)) * std::exp(-t / 0.12);
        // The pitch changes from sample to sample, so the phase is summed step by step;
        // multiplying the current pitch by t would bend the tone wrongly.
        phase += TwoPi * hz / SynthRate;
        double level = std::min(1.0, t / 0.012) * std::exp(-t / 0.07);
        double tone = std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase);
        double thump = std::sin(TwoPi * 95.0 * t) * std::exp(-t / 0.03) * 0.6;
        out[n] = static_cast<float>(level * tone + thump * std::min(1.0, t / 0.003));
    }
    softenEnds(out, 64);
    return out;
}

std::vector<float> synthesizeEnd() {
    std::vector<float> out = silence(1.5f);
    // A5, F5, D5, then a long A4: a sigh downwards.
    const double notes[4] = {880.0, 698.46, 587.33, 440.0};
    // Notes start 0.17 s apart and the first three last 0.3 s, so neighbours overlap and are
    // summed. The last ends at 0.51 + 0.95 = 1.46 s, inside the 1.5 s buffer.
    const double starts[4] = {0.0, 0.17, 0.34, 0.51};
    const double lengths[4] = {0.3, 0.3, 0.3, 0.95};
    for (int i = 0; i < 4; ++i) {
        size_t first = static_cast<size_t>(starts[i] * SynthRate);
        size_t count = static_cast<size_t>(lengths[i] * SynthRate);
        for (size_t k = 0; k < count && first + k < out.size(); ++k) {
            double t = static_cast<double>(k) / SynthRate;
            // Only the long last note wavers, five times a second, with the effect faded in over
            // 0.3 s.
            double wobble =
                i == 3 ? 0.004 * std::sin(TwoPi * 5.0 * t) * std::min(1.0, t / 0.3) : 0.0;
            double phase = TwoPi * notes[i] * t * (1.0 + wobble);
            // The decay scales with the note's length, so each has fallen to about 11% by its end.
            double level = std::min(1.0, t / 0.01) * std::exp(-t / (lengths[i] * 0.45));
            double tone =
                std::sin(phase) + 0.25 * std::sin(2.0 * phase) + 0.12 * std::sin(3.0 * phase);
            out[first + k] += static_cast<float>(0.6 * level * tone);
        }
    }
    softenEnds(out, 128);
    return out;
}
