/*
 * Defines the voices the tunes play. Pitched voices fill in a ToneRecipe and hand it to makeTone,
 * while the drums pass a few figures to makers of their own. Volume, and for some voices pan, is
 * set on the finished sample as a default. A tune may still change it, as the game-over music does
 * for its flute, pad and bass.
 */
#include "tools/Instruments.h"

#include "tools/Synth.h"

ModuleSample pluckLead() {
    ToneRecipe r;
    r.period = 64;
    r.harmonics = {1.0f, 0.35f, 0.32f, 0.12f, 0.16f, 0.05f, 0.08f, 0.03f};
    r.attackSeconds = 0.004f;
    r.decaySeconds = 0.22f;
    r.sustain = 0.42f;
    r.brightnessDecay = 1.2f;
    r.bodySeconds = 0.6f;
    ModuleSample s = makeTone("pluck lead", r);
    s.volume = 40;
    return s;
}

ModuleSample bellKeys() {
    ToneRecipe r;
    r.period = 64;
    // The zeros leave only the entries 1, 2, 4, 6 and 8, a sparser tone than the pluck's full row.
    r.harmonics = {1.0f, 0.45f, 0.0f, 0.28f, 0.0f, 0.1f, 0.0f, 0.06f};
    r.attackSeconds = 0.002f;
    r.decaySeconds = 0.28f;
    r.sustain = 0.0f;
    r.brightnessDecay = 2.5f;
    r.bodySeconds = 1.0f;
    ModuleSample s = makeTone("bell keys", r);
    s.volume = 26;
    s.pan = 88;  // a little to the left, away from the melody
    return s;
}

ModuleSample warmPad() {
    ToneRecipe r;
    r.period = 99;
    // The two periods differ by about 2 percent, so the layers drift slowly against each other.
    r.chorusPeriod = 101;
    r.harmonics = {1.0f, 0.42f, 0.26f, 0.16f, 0.1f, 0.06f};
    r.attackSeconds = 0.12f;
    r.decaySeconds = 0.5f;
    r.sustain = 0.7f;
    r.brightnessDecay = 0.3f;
    r.bodySeconds = 0.8f;
    ModuleSample s = makeTone("warm pad", r);
    // Kept low because a chord sounds several pads at once, three in the game-over music.
    s.volume = 16;
    return s;
}

ModuleSample roundBass() {
    ToneRecipe r;
    r.period = 256;
    r.harmonics = {1.0f, 0.55f, 0.33f, 0.22f, 0.14f, 0.09f, 0.06f, 0.04f};
    r.attackSeconds = 0.003f;
    r.decaySeconds = 0.12f;
    r.sustain = 0.45f;
    r.brightnessDecay = 1.5f;
    r.bodySeconds = 0.4f;
    ModuleSample s = makeTone("round bass", r);
    s.volume = 50;
    return s;
}

ModuleSample fluteLead() {
    ToneRecipe r;
    r.period = 64;
    r.harmonics = {1.0f, 0.18f, 0.08f, 0.03f};
    r.attackSeconds = 0.04f;
    r.decaySeconds = 0.3f;
    r.sustain = 0.8f;
    // brightnessDecay is not set here, so the recipe's own default applies.
    r.bodySeconds = 0.3f;
    ModuleSample s = makeTone("soft flute", r);
    s.volume = 40;
    return s;
}

ModuleSample punchyKick() {
    ModuleSample s = makeKick("kick", 160.0f, 48.0f, 0.32f);
    s.volume = 58;
    return s;
}

ModuleSample softKick() {
    ModuleSample s = makeKick("soft kick", 110.0f, 50.0f, 0.3f);
    s.volume = 40;
    return s;
}

ModuleSample tightSnare() {
    ModuleSample s = makeSnare("snare", 0.22f);
    s.volume = 40;
    return s;
}

ModuleSample closedHat() {
    ModuleSample s = makeHat("closed hat", 0.06f, 3u);
    s.volume = 20;
    // Lies as far above 128 as the bells' 88 lies below it. The open hat uses the same place, so
    // both seem to be one instrument.
    s.pan = 168;  // a little to the right
    return s;
}

ModuleSample openHat() {
    ModuleSample s = makeHat("open hat", 0.28f, 5u);
    s.volume = 18;
    s.pan = 168;
    return s;
}
