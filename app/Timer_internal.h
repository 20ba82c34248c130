#pragma once

// Measures the time between frames.
class Timer {
public:
    // Takes a new reading as the last tick.
    virtual void start() = 0;
    // Measures the time since the last tick and makes now the last tick.
    virtual void tick() = 0;
    // Seconds measured by the last tick; neither clamped nor smoothed.
    virtual float delta() = 0;
    // Counts one frame; answers the frames per second of the last completed
    // window of at least one second (0 until one has completed).
    virtual float framesPerSecond() = 0;

protected:
    ~Timer() = default;
};
