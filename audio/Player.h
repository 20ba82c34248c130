#pragma once

#include "audio/Playback.h"
#include "core/RefCounted.h"

// A playback object bound to one audio resource, made by the resource's
// createPlayer. This base plays nothing: every operation answers 0.
class Player : public RefCounted, public Playback {
public:
    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;
    ~Player() override = default;

    int play(int mode) override;
    int pause() override;
    int stop() override;
    int resume() override;
    int setVolume(float volume) override;
    float getVolume() override;

protected:
    // volume limited to 0.0..1.0, with a value that is not a number as 0.0.
    static float clampVolume(float volume);
};
