#include "app/FrameLoop_internal.h"

#include <algorithm>
#include <cmath>

#include "app/ApplicationBase.h"
#include "app/FrameTimer_internal.h"
#include "app/Scene.h"
#include "core/Node.h"

FrameLoop::FrameLoop(ApplicationBase& application, Host& host, SystemClock& clock)
    : application(application), host(host), timer(new FrameTimer(clock)) {}

FrameLoop::~FrameLoop() = default;

int FrameLoop::run() {
    timer->start();
    float carried = 0.0f;       // time from before the last wait that belongs to this frame
    bool drawnUnshown = false;  // a frame drawn and not yet presented
    for (;;) {
        if (!host.pumpMessage() || quitHeld()) {
            break;
        }
        timer->tick();
        const float dt = carried + timer->delta();
        carried = 0.0f;
        if (!application.updateFrame(dt)) {
            break;
        }
        const int shown = host.isShown();
        const float still = shown ? application.secondsUntilChange() : Node::Still;
        const bool waits = still >= ShortestWait;
        // Presents the picture drawn in the previous turn, unless this turn
        // waits: its own picture, shown at once, takes that one's place. After
        // a resize it presents all the same, so that this turn draws at the
        // new size.
        if ((drawnUnshown && !waits) || (shown && host.resizedSincePresent())) {
            host.presentFrame();
        }
        drawnUnshown = false;
        if (shown) {
            host.clearFrame();
            if (!application.drawFrame(dt)) {
                break;
            }
            drawnUnshown = true;
        }
        if (!waits) {
            continue;
        }
        // What waits must already be on the screen.
        if (drawnUnshown) {
            host.presentFrame();
            drawnUnshown = false;
        }
        carried = waitForChange(still);
    }
    return 1;
}

float FrameLoop::waitForChange(float still) {
    timer->tick();
    const float ownTime = timer->delta();
    if (std::isfinite(still)) {
        // The scene counted from this frame's tick, and part of that is gone.
        const float left = still - ownTime;
        if (left < ShortestWait) {
            return ownTime;
        }
        const float hop = std::min(left, MaxWaitCredit);
        const int message = host.waitForMessage(hop);
        timer->tick();
        return message ? ownTime : ownTime + std::min(timer->delta(), hop);
    }
    while (!host.waitForMessage(WaitSlice)) {
    }
    timer->tick();
    return ownTime;
}

int FrameLoop::quitHeld() {
    int held = 0;
    for (int player = 0; player < MaxPlayers; ++player) {
        if (application.actionsHeld(player).has(Action::Quit)) {
            held = 1;
        }
    }
    const Scene* scene = application.getCurrentScene();
    if (held && scene && scene->quitGoesBack) {
        quitTaken = 1;
    } else if (!held) {
        quitTaken = 0;
    }
    return held && !quitTaken;
}
