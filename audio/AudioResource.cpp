#include "audio/AudioResource.h"

#include "audio/AudioRegistry.h"
#include "core/StringCopy.h"

AudioResource::~AudioResource() {
    delete[] name;
}

void AudioResource::releaseShared() {
    audioRegistry().giveBack(name);
    release();
}

int AudioResource::createPlayer(int, Player**) {
    return 0;
}

void AudioResource::setName(const char* text) {
    delete[] name;
    name = copyString(text);
}
