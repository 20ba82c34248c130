#pragma once

#include "audio/Player.h"
#include "core/RefCounted.h"

class AudioDevice;
class Music;

// Plays a Music on the mixer's one music stream. Playing replaces whatever
// music was playing; pausing, resuming and the volume act on that one stream,
// whichever player started it.
class MusicPlayer : public Player {
public:
    // Holds a reference to music (given back through the registry when the
    // player goes) and sets the mixer's music volume to full.
    explicit MusicPlayer(Music* music);
    // Leaves the music playing; it stops when its Music is freed.
    ~MusicPlayer() override;

    // Starts the music from its beginning: once (mode 0) or without end
    // (mode 1). 0 when there is no loaded music.
    int play(int mode) override;
    // Pause and stop both pause the music stream.
    int pause() override;
    int stop() override;
    int resume() override;
    // Sets the mixer's music volume even with no music attached; always 1.
    int setVolume(float volume) override;
    float getVolume() override;

    // 1 when the last mode given to play repeats without end.
    int getLoop() const { return loop; }

private:
    void attach(Music* attached);

    Music* music = nullptr;
    int loop = 0;
    float volume = 0.0f;
    Ref<AudioDevice> device;
};
