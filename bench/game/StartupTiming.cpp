// Start-up as the player sees it: the program does what its entry does (all
// pictures and sounds loaded, both scenes built) and runs the frame loop until
// the first drawn frame is on the screen, then prints the wall-clock time of
// that moment (nanoseconds since the epoch) and the time spent in each stage.
// bench/game/startup.sh launches it repeatedly and measures from the launch.
#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/Application.h"
#include "app/BaseDirectory.h"
#include "app/FrameTimer_internal.h"
#include "app/GLState.h"
#include "game/screens/GameScreens.h"
#include "game/screens/ScreenViews_internal.h"
#include "platform/Window.h"

namespace {

long long nowNanoseconds(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

double millisecondsSince(long long start) {
    return static_cast<double>(nowNanoseconds(CLOCK_MONOTONIC) - start) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    long long start = nowNanoseconds(CLOCK_MONOTONIC);
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    setBaseDirectoryFromExecutable(argc, argv);

    Application* application = new Application(0, "Trimarble", TitleView.width, TitleView.height);
    if (!application->hasOpenWindow()) {
        std::fprintf(stderr, "cannot open a window: %s\n", application->windowError());
        return 1;
    }
    double windowReady = millisecondsSince(start);
    setupGLState();
    GameScreens* screens = new GameScreens(ScreenProfile());
    screens->build();
    double screensBuilt = millisecondsSince(start);
    screens->addTo(*application);

    // The frame loop's first two turns: the first swap shows an empty
    // buffer, the second the first drawn frame.
    Window* window = application->getWindow();
    FrameTimer* timer = new FrameTimer();
    for (int turn = 0; turn < 2; ++turn) {
        window->pumpMessage();
        timer->tick();
        application->updateFrame(timer->delta());
        window->swapBuffers();
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        application->drawFrame(timer->delta());
        glFinish();
    }
    window->swapBuffers();
    glFinish();
    long long presented = nowNanoseconds(CLOCK_REALTIME);
    double firstFrame = millisecondsSince(start);
    std::printf("presented_at_ns %lld\n", presented);
    std::printf("window_ms %.1f screens_ms %.1f first_frame_ms %.1f\n", windowReady, screensBuilt,
                firstFrame);
    std::fflush(stdout);
    std::_Exit(0);  // what happens after the first frame is not start-up
}
