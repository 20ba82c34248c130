/*
 * Loads a module through the mixer and hands out players for it. A successful load gives the
 * resource its name, which the registry needs to share it; a failed one leaves no handle, so its
 * players have nothing to start.
 */
#include "audio/Music_internal.h"

#include <SDL_mixer.h>

#include "audio/AudioDevice_internal.h"
#include "audio/MusicPlayer_internal.h"
#include "core/FileExtension.h"

Music::Music(const char* path) {
    load(path);
}

Music::~Music() {
    // Freeing the music the mixer is playing halts it first.
    if (music) {
        Mix_FreeMusic(music);
    }
}

void Music::load(const char* path) {
    if (music) {
        Mix_FreeMusic(music);
    }
    // Must come before Mix_LoadMUS: constructing the first device opens the mixer.
    if (!device) {
        device.reset(new AudioDevice());
    }
    music = path ? Mix_LoadMUS(path) : nullptr;
    if (music) {
        setName(path);
    } else if (path) {
        reportFailedLoad(path);
    }
}

int Music::createPlayer(int kind, Player** out) {
    if (kind != 0) {
        return 0;
    }
    *out = new MusicPlayer(this);
    return 1;
}

void* Music::mixerHandle() {
    return music;
}

int isMusicFile(const char* name) {
    static const char* const extensions[] = {".mod", ".s3m", ".xm", ".it", ".mdl"};
    for (const char* extension : extensions) {
        if (hasExtension(name, extension)) {
            return 1;
        }
    }
    return 0;
}
