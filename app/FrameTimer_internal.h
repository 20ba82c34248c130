#pragma once

#include <cstdint>

#include "app/Timer_internal.h"
#include "core/RefCounted.h"

class SystemClock;

// The frame loop's timer. Prefers the high-resolution counter; where there is
// none it says so once in a "GETimer" box and falls back to milliseconds.
// Once any timer of the program has found the counter, every later one uses it.
class FrameTimer : public RefCounted, public Timer {
public:
    // Reads the program's real clock.
    FrameTimer();
    // Reads the given clock, which must outlive the timer.
    explicit FrameTimer(SystemClock& clock);

    // Chooses the clock and takes the first readings.
    virtual void initialize();

    void start() override;
    void tick() override;
    float delta() override { return deltaSeconds; }
    float framesPerSecond() override;

    // Whether the high-resolution counter is in use, program-wide.
    static bool usesCounter();
    // Forgets the program-wide clock choice, so that tests can start afresh.
    static void forgetClockChoice();

private:
    SystemClock& clock;
    uint32_t lastMs = 0;
    int64_t lastCount = 0;
    float deltaSeconds = 0.0f;
    uint32_t fpsStartMs = 0;
    int32_t frames = 0;
    int64_t fpsStartCount = 0;
    float fps = 0.0f;
};
