/*
 * Turns player calls into actions on the mixer's one music stream, by way of the shared level
 * functions, so the music level holds whichever player acts. The attached Music stays referenced
 * until the player is destroyed.
 */
#include "audio/MusicPlayer_internal.h"

#include <SDL_mixer.h>

#include "audio/AudioDevice_internal.h"
#include "audio/MixLevels_internal.h"
#include "audio/Music_internal.h"

MusicPlayer::MusicPlayer(Music* music) : device(new AudioDevice()) {
    setVolume(1.0f);
    attach(music);
}

MusicPlayer::~MusicPlayer() {
    if (music) {
        music->releaseShared();
    }
}

void MusicPlayer::attach(Music* attached) {
    if (music) {
        music->releaseShared();
    }
    if (attached) {
        attached->retain();
    }
    music = attached;
}

int MusicPlayer::play(int mode) {
    if (mode == 0 || mode == 1) {
        loop = mode;
    }
    void* handle = music ? music->mixerHandle() : nullptr;
    if (!handle) {
        return 0;
    }
    Mix_PlayMusic(static_cast<Mix_Music*>(handle), loop ? -1 : 0);
    // Must follow Mix_PlayMusic: at music level 0 it pauses the stream just started.
    musicStarted();
    return 1;
}

int MusicPlayer::pause() {
    if (!music) {
        return 0;
    }
    musicPaused();
    return 1;
}

int MusicPlayer::stop() {
    return pause();
}

int MusicPlayer::resume() {
    if (!music) {
        return 0;
    }
    musicResumed();
    return 1;
}

int MusicPlayer::setVolume(float volume) {
    this->volume = clampVolume(volume);
    // The music level still scales this: volume 0.5 at level 0.5 reaches the mixer as 32 of 128.
    applyMusicVolume(this->volume);
    return 1;
}

float MusicPlayer::getVolume() {
    return volume;
}
