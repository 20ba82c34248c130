/*
 * Backs the SystemClock interface with SDL's performance counter and millisecond ticks, through
 * one shared instance.
 */
#include "platform/SystemClock.h"

#include <SDL.h>

namespace {

class SdlClock : public SystemClock {
public:
    int counterFrequency(int64_t* out) override {
        Uint64 frequency = SDL_GetPerformanceFrequency();
        if (frequency == 0) {
            return 0;
        }
        *out = static_cast<int64_t>(frequency);
        return 1;
    }
    int64_t counter() override { return static_cast<int64_t>(SDL_GetPerformanceCounter()); }
    uint32_t milliseconds() override { return SDL_GetTicks(); }
};

}  // namespace

SystemClock& SystemClock::real() {
    // Built on the first call and kept until exit; callers must not delete it.
    static SdlClock clock;
    return clock;
}
