#include "tests/support/PumpUntil.h"

#include <thread>

bool pumpUntil(const std::function<bool()>& condition, const std::function<void()>& pump,
               std::chrono::milliseconds deadline) {
    auto giveUp = std::chrono::steady_clock::now() + deadline;
    for (;;) {
        pump();
        if (condition()) {
            return true;
        }
        if (std::chrono::steady_clock::now() >= giveUp) {
            return false;
        }
        // A short rest between looks leaves the X server and the input tools
        // the processor they need to deliver what is awaited.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}
