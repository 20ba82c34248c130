#include "tools/Sounds.h"

#include "tools/ItWriter.h"
#include "tools/SoundEffects.h"
#include "tools/Synth.h"
#include "tools/Tunes.h"
#include "tools/WavWriter.h"
#include "tools/XmWriter.h"

namespace {

// Peak levels, as a fraction of full scale, chosen so the effects sound
// equally loud: the click repeats quickly while balls fall, so it is softer.
constexpr float kEffectPeak = 0.7f;
constexpr float kClickPeak = 0.5f;

int saveEffect(const std::string& dir, const char* name, const std::vector<float>& sound,
               float peak) {
    return writeWav(dir + "/" + name + ".wav", toPcm16(sound, peak), kSynthRate);
}

}  // namespace

int writeSounds(const std::string& soundDir) {
    int ok = 1;
    ok &= saveEffect(soundDir, "pin", synthesizePin(), kEffectPeak);
    ok &= saveEffect(soundDir, "koro", synthesizeKoro(), kClickPeak);
    ok &= saveEffect(soundDir, "puwa", synthesizePuwa(), kEffectPeak);
    ok &= saveEffect(soundDir, "end", synthesizeEnd(), kEffectPeak);
    ok &= writeXm(soundDir + "/bgm.xm", composePlayTune());
    ok &= writeXm(soundDir + "/gameover.xm", composeGameOverTune());
    ok &= writeIt(soundDir + "/title.it", composeTitleTune());
    return ok;
}
