#include "game/screens/SoundControlNode_internal.h"

#include <GL/gl.h>

#include "audio/MixLevels.h"
#include "graphics/Lettering.h"

namespace {

bool sameSettings(const Settings& a, const Settings& b) {
    return a.musicVolume == b.musicVolume && a.effectsVolume == b.effectsVolume &&
           a.musicOn == b.musicOn && a.scale == b.scale && a.fullscreen == b.fullscreen &&
           a.landingGuide == b.landingGuide;
}

}  // namespace

void applySoundLevels(const Settings& settings) {
    const float percent = 1.0f / static_cast<float>(Settings::FullVolume);
    setMusicLevel(settings.musicOn ? static_cast<float>(settings.musicVolume) * percent : 0.0f);
    setEffectsLevel(static_cast<float>(settings.effectsVolume) * percent);
}

SoundControlNode::SoundControlNode(SettingsKeeper* keeper) : Node("SoundControl"), keeper(keeper) {}

// Out of line, where Lettering is a whole type for the holder to release.
SoundControlNode::~SoundControlNode() = default;

const Settings& SoundControlNode::settings() {
    return keeper ? keeper->settings() : own;
}

int SoundControlNode::enter() {
    applySoundLevels(settings());
    entered = 1;
    return 1;
}

int SoundControlNode::update(float dt) {
    noteLeft = noteLeft > dt ? noteLeft - dt : 0.0f;
    const SoundKeys::Held held = SoundKeys::read(*this);
    const int fullscreen = owner ? owner->isFullscreen() : 0;
    if (entered) {
        // Keys held when the screen came up were meant for the last one.
        keys.arm(held);
        fullscreenSeen = fullscreen;
        entered = 0;
        return 1;
    }

    Settings changed = settings();
    if (keys.step(held, &changed)) {
        noteLeft = NoteSeconds;
    }
    // Only a change made while the game runs is kept: a full screen asked
    // for on the command line is for that run alone.
    if (fullscreen != fullscreenSeen) {
        fullscreenSeen = fullscreen;
        changed.fullscreen = fullscreen;
    }
    if (!sameSettings(changed, settings())) {
        keep(changed);
    }
    return 1;
}

void SoundControlNode::keep(const Settings& changed) {
    applySoundLevels(changed);
    if (keeper) {
        keeper->change(changed);
    } else {
        own = changed;
    }
}

float SoundControlNode::secondsUntilChange() const {
    if (noteLeft <= 0.0f) {
        return Still;
    }
    return noteLeft > NoteFadeSeconds ? noteLeft - NoteFadeSeconds : 0.0f;
}

float SoundControlNode::noteOpacity() const {
    if (noteLeft >= NoteFadeSeconds) {
        return 1.0f;
    }
    return noteLeft > 0.0f ? noteLeft / NoteFadeSeconds : 0.0f;
}

int SoundControlNode::draw(float) {
    const char* note = shownNote();
    if (!note) {
        return 1;
    }
    if (!lettering.get()) {
        lettering.reset(new Lettering(LetteringFont::Small));
    }
    // A black plate keeps the words readable over the drifting backdrop and
    // over a full well; it fades with them.
    const float opacity = noteOpacity();
    const float wordsWidth = lettering->width(note) + 2.0f * PlateMargin;
    const float halfWidth = (wordsWidth > MinPlateWidth ? wordsWidth : MinPlateWidth) * 0.5f;
    const float halfHeight = PlateHeight * 0.5f;
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, opacity);
    glBegin(GL_QUADS);
    glVertex2f(-halfWidth, NoteY - halfHeight);
    glVertex2f(halfWidth, NoteY - halfHeight);
    glVertex2f(halfWidth, NoteY + halfHeight);
    glVertex2f(-halfWidth, NoteY + halfHeight);
    glEnd();
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glDisable(GL_BLEND);
    lettering->draw(note, 0.0f, NoteY, TextAlign::Centre, opacity);
    return 1;
}
