#include "tools/Sounds.h"

#include <algorithm>
#include <cmath>

#include "tools/ItWriter.h"
#include "tools/SoundEffects.h"
#include "tools/Synth.h"
#include "tools/Tunes.h"
#include "tools/WavWriter.h"
#include "tools/XmWriter.h"

namespace {

// Loudness targets, as the RMS of the loudest 50 ms in fractions of full
// scale, so the effects sound equally loud; the click repeats quickly while
// balls fall, so it sits a little lower. No effect peaks above MaxPeak.
constexpr float EffectLoudness = 0.27f;
constexpr float ClickLoudness = 0.2f;
constexpr float MaxPeak = 0.75f;

float loudestRms(const std::vector<float>& sound) {
    const size_t window = SynthRate / 20;
    float loudest = 0.0f;
    for (size_t at = 0; at < sound.size(); at += window / 4) {
        size_t end = std::min(sound.size(), at + window);
        double sum = 0.0;
        for (size_t i = at; i < end; ++i) {
            sum += static_cast<double>(sound[i]) * sound[i];
        }
        loudest =
            std::max(loudest, static_cast<float>(std::sqrt(sum / static_cast<double>(window))));
    }
    return loudest;
}

int saveEffect(const std::string& dir, const char* name, const std::vector<float>& sound,
               float loudness) {
    float peak = 0.0f;
    for (float v : sound) {
        peak = std::max(peak, std::fabs(v));
    }
    float gain = std::min(loudness / loudestRms(sound), MaxPeak / peak);
    return writeWav(dir + "/" + name + ".wav", toPcm16(sound, peak * gain), SynthRate);
}

}  // namespace

int writeSounds(const std::string& soundDir) {
    int ok = 1;
    ok &= saveEffect(soundDir, "pin", synthesizePin(), EffectLoudness);
    ok &= saveEffect(soundDir, "koro", synthesizeKoro(), ClickLoudness);
    ok &= saveEffect(soundDir, "puwa", synthesizePuwa(), EffectLoudness);
    ok &= saveEffect(soundDir, "end", synthesizeEnd(), EffectLoudness);
    ok &= writeXm(soundDir + "/bgm.xm", composePlayTune());
    ok &= writeXm(soundDir + "/gameover.xm", composeGameOverTune());
    ok &= writeIt(soundDir + "/title.it", composeTitleTune());
    return ok;
}
