// The programs frame_load.py measures, one per mode:
//   floor  the same window, view and GL context as the game, the mixer opened
//          as the game opens it, then only clear and swap at the game's pace:
//          what any program showing this window costs at the least;
//   play   the real play screen at the real pace, with the bottom half of the
//          well full and smoke and flying balls kept at half their tables;
//   worst  the play screen's dearest frame (full well, full effect tables),
//          unpaced: prints the median and the slowest of its wall times.
// Each takes --scale S (pixels a view unit). Needs a display.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <sys/resource.h>

#include "app/Application.h"
#include "app/BaseDirectory.h"
#include "app/GLState.h"
#include "app/GameEntry.h"
#include "app/OrthoCamera.h"
#include "app/RandomSeed.h"
#include "app/Scene.h"
#include "app/Settings.h"
#include "audio/AudioDevice_internal.h"
#include "core/Node.h"
#include "game/BackdropNode_internal.h"
#include "game/GameNode_internal.h"
#include "game/PictureScaleNode_internal.h"
#include "game/SoundControlNode_internal.h"
#include "platform/Window.h"

namespace {

constexpr int ViewWidth = 288;
constexpr int ViewHeight = 416;
constexpr float FrameTime = 1.0f / 60.0f;

class KeptSettings : public SettingsKeeper {
public:
    const Settings& settings() override { return kept; }
    int change(const Settings& changed) override {
        kept = changed;
        return 0;
    }

private:
    Settings kept;
};

// Keeps the play screen in a fixed state after the game's own update: the
// well at rest, the effect tables topped up to the levels asked.
class PlayDriver : public Node {
public:
    PlayDriver(GameNode* screen, int firstRow, int smokeLevel, int ballLevel)
        : Node("PlayDriver"),
          game(screen),
          fromRow(firstRow),
          smokeWanted(smokeLevel),
          ballsWanted(ballLevel) {}

    int update(float) override {
        if (!filled) {
            game->board.clearGrid(0);
            for (int row = fromRow; row <= 10; ++row) {
                for (int column = 0; column <= 12; column += 2) {
                    game->board.placeBall(column, row, (row + column / 2) % 5, 0);
                }
            }
            filled = 1;
        }
        game->busy = 1;
        topUp();
        return 1;
    }
    void topUp() {
        while (game->smoke.size() < smokeWanted) {
            game->spawnSmoke(16.0f * static_cast<float>(spawned % 13),
                             -32.0f * static_cast<float>(spawned % 11));
            ++spawned;
        }
        while (game->flyingBalls.size() < ballsWanted) {
            game->spawnFlyingBall(16.0f * static_cast<float>(spawned % 13), -160.0f);
            ++spawned;
        }
    }

private:
    GameNode* game;
    int fromRow;
    int smokeWanted;
    int ballsWanted;
    int filled = 0;
    int spawned = 0;
};

KeptSettings settingsKept;

// The play screen's scene as the game builds it, with the driver last.
Scene* buildPlayScene(PlayDriver** driverOut, int firstRow, int smoke, int balls) {
    Scene* scene = new Scene("Game");
    scene->addNode(new PictureScaleNode(), 0);
    OrthoCamera* camera = new OrthoCamera();
    camera->viewportSize.set(static_cast<float>(ViewWidth), static_cast<float>(ViewHeight));
    scene->addNode(camera, 0);
    BackdropNode* backdrop = new BackdropNode();
    scene->addNode(backdrop, 0);
    GameNode* game = new GameNode();
    game->backdrop = backdrop;
    scene->addNode(game, 0);
    scene->addNode(new SoundControlNode(&settingsKept), 0);
    PlayDriver* driver = new PlayDriver(game, firstRow, smoke, balls);
    scene->addNode(driver, 0);
    *driverOut = driver;
    return scene;
}

double cpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

int usage() {
    std::fprintf(stderr, "usage: frame_load floor|play|worst [--scale S] [--frames N]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        return usage();
    }
    const char* mode = argv[1];
    int scale = 1;
    int frames = 600;
    for (int i = 2; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--scale") == 0) {
            scale = std::atoi(argv[i + 1]);
        } else if (std::strcmp(argv[i], "--frames") == 0) {
            frames = std::atoi(argv[i + 1]);
        } else {
            return usage();
        }
    }
    if (scale < 1 || frames < 1) {
        return usage();
    }
    const bool floor = std::strcmp(mode, "floor") == 0;
    const bool play = std::strcmp(mode, "play") == 0;
    const bool worst = std::strcmp(mode, "worst") == 0;
    if (!floor && !play && !worst) {
        return usage();
    }

    seedRandomGenerator();
    setBaseDirectoryFromExecutable(argc, argv);
    Application* application = new Application();
    application->openView("Trimarble", ViewWidth, ViewHeight, scale, false);
    if (!application->hasOpenWindow()) {
        std::fprintf(stderr, "frame_load: no window: %s\n", application->windowError());
        return 1;
    }
    setupGLState();
    if (floor) {
        Ref<AudioDevice> audio(new AudioDevice());
        // An empty scene: the frame loop ends when there is none.
        application->addScene(new Scene("Floor"));
        application->run();
        application->release();
        return 0;
    }

    PlayDriver* driver = nullptr;
    if (play) {
        application->addScene(buildPlayScene(&driver, 6, 128, 77));
        application->addScene(buildTitleScene());
        application->run();
        application->release();
        return 0;
    }

    application->addScene(buildPlayScene(&driver, 1, decltype(GameNode::smoke)::capacity,
                                         decltype(GameNode::flyingBalls)::capacity));
    Window* window = application->getWindow();
    std::vector<double> times;
    times.reserve(static_cast<size_t>(frames));
    double cpuStart = 0.0;
    for (int i = 0; i < 60 + frames; ++i) {
        window->pumpMessage();
        driver->topUp();
        auto start = std::chrono::steady_clock::now();
        application->updateFrame(FrameTime);
        application->clearFrame();
        application->drawFrame(FrameTime);
        glFinish();
        auto end = std::chrono::steady_clock::now();
        if (i == 59) {
            cpuStart = cpuSeconds();
        }
        if (i >= 60) {
            times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
        }
    }
    // CPU time of every thread (the driver's too) a frame: steadier than wall
    // time on a machine shared with other work.
    const double cpuPerFrame = (cpuSeconds() - cpuStart) * 1000.0 / frames;
    std::sort(times.begin(), times.end());
    std::printf("worst_frame_ms median %.2f max %.2f cpu_ms_per_frame %.2f frames %d scale %d\n",
                times[times.size() / 2], times.back(), cpuPerFrame, frames, scale);
    application->release();
    return 0;
}
