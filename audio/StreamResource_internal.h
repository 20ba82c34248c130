#pragma once

#include "audio/AudioResource.h"

// An audio resource the mixer plays as its one music stream.
class StreamResource : public AudioResource {
public:
    // The mixer's own object for the loaded file, or null when there is none.
    virtual void* mixerHandle() { return nullptr; }
};
