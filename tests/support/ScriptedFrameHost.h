#pragma once

#include <cmath>
#include <cstdint>
#include <deque>
#include <set>

#include "app/FrameLoop_internal.h"
#include "platform/SystemClock.h"

// The frame loop's window played from a script of timed messages, with a
// clock of its own that only the host moves: presenting a frame costs
// frameTime (as a display's refresh would), and a wait ends at its next
// message or once its time has passed. Nothing else takes time, so a test
// knows to the microsecond when each frame ran and what each dt held.
class ScriptedFrameHost : public FrameLoop::Host {
public:
    enum class Kind { KeyDown, KeyUp, Hide, Show, Resize, Close };
    struct Message {
        int64_t at;  // microseconds
        Kind kind;
        int key;
    };

    // Microseconds, on the high-resolution counter.
    class Clock : public SystemClock {
    public:
        int counterFrequency(int64_t* out) override {
            *out = 1000000;
            return 1;
        }
        int64_t counter() override { return now; }
        uint32_t milliseconds() override { return static_cast<uint32_t>(now / 1000); }

        int64_t now = 0;
    };

    explicit ScriptedFrameHost(double frameTime = 1.0 / 60.0) : frameTime(micros(frameTime)) {}

    // Queues a message for the loop at the given second; in time order.
    void send(double at, Kind kind, int key = 0) { script.push_back({micros(at), kind, key}); }
    double seconds() const { return static_cast<double>(clock.now) * 1e-6; }
    int keyHeld(int key) const { return held.count(key) ? 1 : 0; }

    // One message a call, as the window's pump takes them.
    int pumpMessage() override {
        ++pumps;
        if (script.empty() || script.front().at > clock.now) {
            return 1;
        }
        const Message message = script.front();
        script.pop_front();
        switch (message.kind) {
            case Kind::KeyDown:
                held.insert(message.key);
                break;
            case Kind::KeyUp:
                held.erase(message.key);
                break;
            case Kind::Hide:
                shown = 0;
                break;
            case Kind::Show:
                shown = 1;
                break;
            case Kind::Resize:
                resized = 1;
                break;
            case Kind::Close:
                return 0;
        }
        return 1;
    }
    int isShown() override { return shown; }
    int waitForMessage(double wait) override {
        ++waits;
        const int64_t end = clock.now + micros(wait);
        if (!script.empty() && script.front().at <= end) {
            clock.now = script.front().at > clock.now ? script.front().at : clock.now;
            return 1;
        }
        clock.now = end;
        ++waitsRanOut;
        return 0;
    }
    int resizedSincePresent() override { return resized; }
    void clearFrame() override {
        ++cleared;
        drawnResized += resized;
    }
    void presentFrame() override {
        ++presented;
        resized = 0;
        clock.now += frameTime;
    }

    Clock clock;
    int shown = 1;
    int pumps = 0;
    int waits = 0;
    int waitsRanOut = 0;
    int cleared = 0;
    int presented = 0;
    // Frames drawn after a resize before any present: at the old size.
    int drawnResized = 0;

private:
    static int64_t micros(double seconds) { return std::llround(seconds * 1e6); }

    int64_t frameTime;
    int resized = 0;
    std::deque<Message> script;
    std::set<int> held;
};
