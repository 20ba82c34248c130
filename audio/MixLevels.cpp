#include "audio/MixLevels.h"

#include <SDL_mixer.h>

#include "audio/MixLevels_internal.h"

namespace {

float musicLevelNow = 1.0f;
float effectsLevelNow = 1.0f;
float musicStreamVolume = 1.0f;
bool musicPausedByPlayer = false;
LevelledChunk* firstChunk = nullptr;

// Written so that NaN, which fails every comparison, ends at 0.
float clampLevel(float level) {
    if (level > 1.0f) {
        return 1.0f;
    }
    if (level >= 0.0f) {
        return level;
    }
    return 0.0f;
}

// The mixer's 0..128 scale, truncated toward zero as the players do.
int mixerVolume(float volume) {
    return static_cast<int>(volume * 128.0f);
}

// Pauses the stream while the level is 0 or a player paused it, else lets it
// play; the mixer ignores both with no music playing.
void holdOrReleaseMusic() {
    if (musicPausedByPlayer || musicLevelNow <= 0.0f) {
        Mix_PauseMusic();
    } else {
        Mix_ResumeMusic();
    }
}

}  // namespace

// --- levels ---

void setMusicLevel(float level) {
    musicLevelNow = clampLevel(level);
    applyMusicVolume(musicStreamVolume);
    holdOrReleaseMusic();
}

float musicLevel() {
    return musicLevelNow;
}

void setEffectsLevel(float level) {
    effectsLevelNow = clampLevel(level);
    LevelledChunk::applyAll();
}

float effectsLevel() {
    return effectsLevelNow;
}

// --- music ---

void applyMusicVolume(float volume) {
    musicStreamVolume = volume;
    // The mixer applies the music volume to a playing module at once.
    Mix_VolumeMusic(mixerVolume(musicStreamVolume * musicLevelNow));
}

void musicStarted() {
    musicPausedByPlayer = false;
    if (musicLevelNow <= 0.0f) {
        Mix_PauseMusic();
    }
}

void musicPaused() {
    musicPausedByPlayer = true;
    Mix_PauseMusic();
}

void musicResumed() {
    musicPausedByPlayer = false;
    holdOrReleaseMusic();
}

// --- samples ---

LevelledChunk::~LevelledChunk() {
    unlink();
}

void LevelledChunk::attach(void* attached) {
    chunk = attached;
    // A newly loaded chunk starts at full volume, as the mixer gives it.
    volume = 1.0f;
    if (chunk) {
        link();
    } else {
        unlink();
    }
    apply();
}

void LevelledChunk::setVolume(float given) {
    volume = given;
    apply();
}

void LevelledChunk::applyAll() {
    for (LevelledChunk* each = firstChunk; each; each = each->next) {
        each->apply();
    }
}

void LevelledChunk::apply() {
    // The chunk's volume is read at every mix, so channels playing it follow.
    if (chunk) {
        Mix_VolumeChunk(static_cast<Mix_Chunk*>(chunk), mixerVolume(volume * effectsLevelNow));
    }
}

void LevelledChunk::link() {
    if (linked) {
        return;
    }
    previous = nullptr;
    next = firstChunk;
    if (firstChunk) {
        firstChunk->previous = this;
    }
    firstChunk = this;
    linked = true;
}

void LevelledChunk::unlink() {
    if (!linked) {
        return;
    }
    if (previous) {
        previous->next = next;
    } else {
        firstChunk = next;
    }
    if (next) {
        next->previous = previous;
    }
    previous = nullptr;
    next = nullptr;
    linked = false;
}
