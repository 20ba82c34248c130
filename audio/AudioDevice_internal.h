#pragma once

#include "core/RefCounted.h"

// A token for the mixer output. The first AudioDevice of the process opens the
// mixer (22050 Hz, signed 16-bit, stereo, 1024-sample buffer, eight channels)
// and it stays open until the process exits; later devices only count.
// Releasing a device never closes the mixer.
//
// Without a working audio output the open fails quietly: the game then runs
// without sound, and every sound or music load fails.
class AudioDevice : public RefCounted {
public:
    AudioDevice();

    // How many AudioDevice objects were ever constructed; never decreases.
    static int openCount();
};
