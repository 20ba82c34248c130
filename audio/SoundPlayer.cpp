/*
 * Starts a shared sample on a mixer channel and steers it by the remembered channel number. A
 * reference keeps the sound alive while the player exists.
 */
#include "audio/SoundPlayer_internal.h"

#include <SDL_mixer.h>

#include "audio/AudioDevice_internal.h"
#include "audio/SoundEffect_internal.h"

SoundPlayer::SoundPlayer(SoundEffect* sound) : device(new AudioDevice()) {
    // No sound is attached yet, so this sets only the player's own value and leaves the sample's
    // volume alone.
    setVolume(1.0f);
    attach(sound);
}

SoundPlayer::~SoundPlayer() {
    if (sound) {
        sound->releaseShared();
    }
}

void SoundPlayer::attach(SoundEffect* attached) {
    if (sound) {
        sound->releaseShared();
    }
    if (attached) {
        attached->retain();
    }
    sound = attached;
}

int SoundPlayer::play(int mode) {
    // Any other mode keeps the previous choice: after play(1), play(2) still loops.
    if (mode == 0 || mode == 1) {
        loop = mode;
    }
    Mix_Chunk* chunk = sound ? static_cast<Mix_Chunk*>(sound->mixerHandle()) : nullptr;
    if (!chunk) {
        return 0;
    }
    // SDL_mixer counts extra repeats here: 0 plays once, -1 without end.
    channel = Mix_PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
    return 1;
}

int SoundPlayer::pause() {
    if (channel < 0) {
        return 0;
    }
    Mix_Pause(channel);
    return 1;
}

int SoundPlayer::stop() {
    return pause();
}

int SoundPlayer::resume() {
    if (channel < 0) {
        return 0;
    }
    Mix_Resume(channel);
    return 1;
}

int SoundPlayer::setVolume(float volume) {
    this->volume = clampVolume(volume);
    if (!sound || !sound->mixerHandle()) {
        return 0;
    }
    // Kept with the sample, so that a change of the effects level finds it.
    sound->chunkVolume().setVolume(this->volume);
    return 1;
}

float SoundPlayer::getVolume() {
    return volume;
}
