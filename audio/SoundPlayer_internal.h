#pragma once

#include "audio/Player.h"
#include "core/RefCounted.h"

class AudioDevice;
class SoundEffect;

// Plays a SoundEffect on the first free mixer channel and remembers the
// channel it got. Each play starts a new playing; earlier ones run on.
class SoundPlayer : public Player {
public:
    // Holds a reference to sound (given back through the registry when the
    // player goes).
    explicit SoundPlayer(SoundEffect* sound);
    // Leaves playings under way; they stop when the SoundEffect is freed.
    ~SoundPlayer() override;

    // Plays the sample once (mode 0) or without end (mode 1) on the first
    // free channel. With all channels busy nothing plays and the channel
    // becomes -1; still 1. 0 when there is no loaded sample.
    int play(int mode) override;
    // Pause, stop and resume act on the channel of the last play, whatever
    // plays on it now. 0 when that play got no channel.
    int pause() override;
    int stop() override;
    int resume() override;
    // The volume belongs to the sample: it applies to every player of the
    // same SoundEffect, playings under way included. 0 when there is no
    // loaded sample (the value is still kept).
    int setVolume(float volume) override;
    float getVolume() override;

    // The channel of the last play, -1 before any or when none was free.
    int getChannel() const { return channel; }
    // 1 when the last mode given to play repeats without end.
    int getLoop() const { return loop; }

private:
    void attach(SoundEffect* attached);

    int loop = 0;
    float volume = 0.0f;
    int channel = -1;
    SoundEffect* sound = nullptr;
    Ref<AudioDevice> device;
};
