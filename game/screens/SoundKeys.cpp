/*
 * Turns held sound keys into single presses that change the caller's settings and write a note.
 * read gathers the keys, step acts on those that were up at the last call, and arm marks keys as
 * already seen. SoundControlNode arms once on entering a screen, then steps on each update.
 */
#include "game/screens/SoundKeys.h"

#include <cstdio>

#include "app/Settings.h"
#include "core/ActionQuery.h"

namespace {

int clampVolume(int volume) {
    if (volume < 0) {
        return 0;
    }
    return volume > Settings::FullVolume ? Settings::FullVolume : volume;
}

}  // namespace

SoundKeys::Held SoundKeys::read(ActionQuery& actions) {
    // The sound is the machine's, not a player's: any player's keys move it.
    ActionSet any;
    for (int player = 0; player < MaxPlayers; ++player) {
        any |= actions.actionsHeld(player);
    }
    Held held;
    held.music = any.has(Action::Music);
    held.quieter = any.has(Action::Quieter);
    held.louder = any.has(Action::Louder);
    held.guide = any.has(Action::Guide);
    return held;
}

int SoundKeys::step(const Held& held, Settings* settings) {
    const bool music = held.music && !musicLatch;
    const bool quieter = held.quieter && !quieterLatch;
    const bool louder = held.louder && !louderLatch;
    const bool guide = held.guide && !guideLatch;
    // Must follow the four comparisons above: latching first would hide every new press.
    arm(held);

    int acted = 0;
    if (music) {
        settings->musicOn = settings->musicOn ? 0 : 1;
        std::snprintf(noteText, sizeof noteText, "%s",
                      settings->musicOn ? "MUSIC ON" : "MUSIC OFF");
        acted = 1;
    }
    // Comes after the music, so its note replaces the music's when both are pressed together.
    if (guide) {
        settings->landingGuide = settings->landingGuide ? 0 : 1;
        std::snprintf(noteText, sizeof noteText, "%s",
                      settings->landingGuide ? "GUIDE ON" : "GUIDE OFF");
        acted = 1;
    }
    // Louder and quieter pressed in the same frame cancel out, leaving the volumes and note alone.
    const int move = (louder ? 1 : 0) - (quieter ? 1 : 0);
    if (move != 0) {
        // Each volume is clamped by itself, so a gap between them can close at either end: effects
        // at FullVolume and music one step below both end at FullVolume after one louder press.
        settings->musicVolume = clampVolume(settings->musicVolume + move * Settings::VolumeStep);
        settings->effectsVolume =
            clampVolume(settings->effectsVolume + move * Settings::VolumeStep);
        const int shown = settings->musicVolume > settings->effectsVolume ? settings->musicVolume
                                                                          : settings->effectsVolume;
        // The volume names the note when M came in the same frame: it is the
        // later news of the two.
        std::snprintf(noteText, sizeof noteText, "VOLUME %d%%", shown);
        // Set even when clamping changed nothing, so a press at full volume still shows the note.
        acted = 1;
    }
    return acted;
}

void SoundKeys::arm(const Held& held) {
    musicLatch = held.music ? 1 : 0;
    quieterLatch = held.quieter ? 1 : 0;
    louderLatch = held.louder ? 1 : 0;
    guideLatch = held.guide ? 1 : 0;
}
