/*
 * Keeps the name under which the registry shares a loaded file, and reports failed loads.
 */
#include "audio/AudioResource.h"

#include <SDL_mixer.h>

#include "audio/AudioRegistry.h"
#include "core/LoadReport.h"
#include "core/StringCopy.h"

AudioResource::~AudioResource() = default;

void AudioResource::releaseShared() {
    // Must come before release, which may destroy this object and the name with it.
    audioRegistry().giveBack(name.get());
    release();
}

int AudioResource::createPlayer(int, Player**) {
    return 0;
}

void AudioResource::setName(const char* text) {
    name = copyString(text);
}

void AudioResource::reportFailedLoad(const char* path) {
    if (const char* unreadable = openFailureReason(path)) {
        reportLoadFailure(path, unreadable);
    } else if (Mix_QuerySpec(nullptr, nullptr, nullptr) != 0) {
        reportLoadFailure(path, Mix_GetError());
    }
}
