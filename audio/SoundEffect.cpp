/*
 * Decodes a sound file into one mixer chunk shared by the players made from it. They ask for the
 * chunk again at each play, so a reload reaches existing players too.
 */
#include "audio/SoundEffect_internal.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "audio/AudioDevice_internal.h"
#include "audio/SoundPlayer_internal.h"
#include "core/FileExtension.h"

SoundEffect::SoundEffect(const char* path) {
    load(path);
}

SoundEffect::~SoundEffect() {
    levelled.attach(nullptr);
    // The mixer stops every channel still playing the chunk before freeing it.
    if (chunk) {
        Mix_FreeChunk(chunk);
    }
}

void SoundEffect::load(const char* path) {
    // Detached first, so the level control never holds a chunk that has been freed.
    levelled.attach(nullptr);
    if (chunk) {
        Mix_FreeChunk(chunk);
    }
    // The mixer must be open before decoding, because SDL_mixer converts samples to the opened
    // device's format.
    if (!device) {
        device.reset(new AudioDevice());
    }
    SDL_RWops* stream = path ? SDL_RWFromFile(path, "rb") : nullptr;
    // The loader closes the stream whatever it finds in it.
    chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    levelled.attach(chunk);
    if (chunk) {
        setName(path);
    } else if (path) {
        reportFailedLoad(path);
    }
}

int SoundEffect::createPlayer(int kind, Player** out) {
    if (kind != 0) {
        return 0;
    }
    *out = new SoundPlayer(this);
    return 1;
}

int SoundEffect::probe(int, int, int) {
    return 1;
}

void* SoundEffect::mixerHandle() {
    return chunk;
}

int isSoundFile(const char* name) {
    return hasExtension(name, ".wav");
}
