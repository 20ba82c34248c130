/*
 * Measures the seconds between frames and a frame rate averaged over at least one second, from a
 * high-resolution counter or a millisecond clock. The choice of clock is shared by all timers,
 * while each keeps its own readings. start sets the point the next tick measures from, and tick
 * stores the time since that point and moves it on. framesPerSecond counts its own calls, so it
 * gives a true rate only when called once per frame.
 */
#include "app/FrameTimer_internal.h"

#include "platform/MessageBox.h"
#include "platform/SystemClock.h"

namespace {

int useCounter = 0;
int64_t counterFrequency = 0;

}  // namespace

FrameTimer::FrameTimer() : FrameTimer(SystemClock::real()) {}

FrameTimer::FrameTimer(SystemClock& source) : clock(source) {
    initialize();
}

void FrameTimer::initialize() {
    int64_t frequency = 0;
    if (clock.counterFrequency(&frequency)) {
        useCounter = 1;
        counterFrequency = frequency;
        lastCount = fpsStartCount = clock.counter();
    } else {
        showMessageBox("GETimer",
                       "I Can't Get QueryPerformanceCounter.\nNow MultiMediaTimer is Selected.",
                       MessageBoxIcon::None);
    }
    deltaSeconds = 0.0f;
    lastMs = fpsStartMs = clock.milliseconds();
}

// Leaves deltaSeconds alone: time before this call is dropped from the next tick, but delta keeps
// its old answer until then.
void FrameTimer::start() {
    if (useCounter) {
        lastCount = clock.counter();
    } else {
        lastMs = clock.milliseconds();
    }
}

void FrameTimer::tick() {
    if (useCounter) {
        int64_t now = clock.counter();
        deltaSeconds = static_cast<float>(static_cast<double>(now - lastCount) /
                                          static_cast<double>(counterFrequency));
        lastCount = now;
    } else {
        uint32_t now = clock.milliseconds();
        // Unsigned subtraction stays right when the millisecond count wraps: from 4294967290 to 10
        // is 16 ms, or 0.016 s.
        deltaSeconds = static_cast<float>(static_cast<uint32_t>(now - lastMs) / 1000.0);
        lastMs = now;
    }
}

float FrameTimer::framesPerSecond() {
    ++frames;
    if (useCounter) {
        int64_t now = clock.counter();
        int64_t elapsed = now - fpsStartCount;
        // Until a full second has gone by, the previous rate is answered, 0 at first. 90 calls
        // over 1.5 s give 60.
        if (elapsed >= counterFrequency) {
            fps = static_cast<float>(static_cast<double>(frames * counterFrequency) /
                                     static_cast<double>(elapsed));
            frames = 0;
            fpsStartCount = now;
        }
    } else {
        uint32_t now = clock.milliseconds();
        uint32_t elapsed = now - fpsStartMs;
        if (elapsed >= 1000) {
            fps = static_cast<float>(static_cast<double>(frames * 1000u) / elapsed);
            frames = 0;
            fpsStartMs = now;
        }
    }
    return fps;
}

bool FrameTimer::usesCounter() {
    return useCounter != 0;
}

void FrameTimer::forgetClockChoice() {
    useCounter = 0;
    counterFrequency = 0;
}
