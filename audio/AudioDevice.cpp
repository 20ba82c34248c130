#include "audio/AudioDevice_internal.h"

#include <SDL_mixer.h>

#include <cstdlib>

namespace {

int constructed = 0;

bool mixerIsOpen() {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) != 0;
}

// SDL2_mixer brings up SDL's audio subsystem itself when it opens. A failed
// open is not retried: the game stays silent rather than stalling on it.
void openMixer() {
    Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024);
    Mix_AllocateChannels(8);
    std::atexit(Mix_CloseAudio);
}

}  // namespace

AudioDevice::AudioDevice() {
    if (constructed == 0 && !mixerIsOpen()) {
        openMixer();
    }
    ++constructed;
}

int AudioDevice::openCount() {
    return constructed;
}
