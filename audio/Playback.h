#pragma once

// What can be done with a playing sound or piece of music. Results are 1 when
// something was done, 0 when there was nothing to do it with.
class Playback {
public:
    // mode 0 plays once, 1 repeats without end; any other mode keeps the
    // last one.
    virtual int play(int mode) = 0;
    virtual int pause() = 0;
    virtual int stop() = 0;
    virtual int resume() = 0;
    // volume from 0.0 (silent) to 1.0 (full); other values are clamped and a
    // value that is not a number counts as 0.
    virtual int setVolume(float volume) = 0;
    virtual float getVolume() = 0;

protected:
    ~Playback() = default;
};
