// The programs frame_load.py measures, one per mode:
//   floor  the same window, view and GL context as the game, the mixer opened
//          as the game opens it, then only clear and swap at the game's pace
//          (every frame, as a scene that never stands still):
//          what any program showing this window costs at the least;
//   play   the real play screen at the real pace: a game played back from
//          scripted keys drawn from TRIMARBLE_SEED (Down held, the pair slid
//          left, right or nowhere in short spells) on a well kept half full,
//          so pairs land, groups clear and their smoke and flying balls come
//          and go;
//   worst  the play screen's dearest frame (full well, full effect tables),
//          unpaced: prints the median and the slowest of its wall times.
// Each takes --scale S (pixels a view unit). Needs a display.
#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

#include <sys/resource.h>

#include "app/Application.h"
#include "app/BaseDirectory.h"
#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "app/RandomSeed.h"
#include "app/Scene.h"
#include "app/Settings.h"
#include "audio/AudioDevice_internal.h"
#include "core/KeyCode.h"
#include "core/Node.h"
#include "game/records/Replay.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/GameScreens.h"
#include "game/screens/PictureScaleNode_internal.h"
#include "game/screens/ScreenViews_internal.h"
#include "game/screens/SoundControlNode_internal.h"
#include "platform/Window.h"

namespace {

constexpr int ViewWidth = PlayView.width;
constexpr int ViewHeight = PlayView.height;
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

// After the game's own update: for the dearest frame, holds the well full
// and at rest and tops the effect tables up to the levels asked; for play,
// fills the well from firstRow down whenever the heap has grown above it.
class PlayDriver : public Node {
public:
    PlayDriver(GameNode* screen, int firstRow, int smokeLevel, int ballLevel, bool playing)
        : Node("PlayDriver"),
          game(screen),
          fromRow(firstRow),
          smokeWanted(smokeLevel),
          ballsWanted(ballLevel),
          live(playing) {}

    int update(float) override {
        if (live) {
            if (!filled || (!game->rules.busy && heapTop() < fromRow - 1)) {
                fill();
                refills += filled;
                filled = 1;
            }
            tally();
            return 1;
        }
        if (!filled) {
            fill();
            filled = 1;
        }
        game->rules.busy = 1;
        topUp();
        return 1;
    }
    // Whole rows with no group of one colour; for play, each row of one
    // colour, so a ball of that colour landing on the top row makes a
    // triangle and clears the row with it.
    void fill() {
        game->rules.board.clearGrid(0);
        for (int row = fromRow; row <= 10; ++row) {
            for (int column = 0; column <= 12; column += 2) {
                const int step = live ? 0 : column / 2;
                game->rules.board.placeBall(column, row, (row + step) % 5, 0);
            }
        }
    }
    // What the play was like, every ten seconds on stderr.
    void tally() {
        ++frames;
        smokeSum += game->smoke.size();
        ballSum += game->flyingBalls.size();
        if (frames % 600 == 0) {
            std::fprintf(stderr,
                         "play: %ld updates, %.1f puffs and %.1f flying balls on average, "
                         "score %d, well refilled %d times\n",
                         frames, static_cast<double>(smokeSum) / frames,
                         static_cast<double>(ballSum) / frames, game->rules.score, refills);
        }
    }
    int heapTop() const {
        for (int row = 0; row < Board::Rows; ++row) {
            for (int column = 0; column < Board::Columns; ++column) {
                if (game->rules.board.cell(column, row) != Board::Empty) {
                    return row;
                }
            }
        }
        return Board::Rows;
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
    bool live;
    long frames = 0;
    long smokeSum = 0;
    long ballSum = 0;
    int refills = 0;
    int filled = 0;
    int spawned = 0;
};

// Ten minutes of 1/60 s updates: Down held throughout, and in spells of 10
// to 40 updates the pair slid left, right or nowhere for a part of the
// spell, all drawn from the seed, so the pairs land all along the well.
Replay scriptedPlay(uint32_t seed) {
    Replay replay;
    replay.seed = seed;
    const uint32_t frames = 10 * 60 * 60;
    replay.frameDts.assign(frames, FrameTime);
    const uint32_t down = ActionSet::bitOf(Action::Down);
    replay.changes.push_back({0, 0, down});
    std::mt19937 random(seed);
    for (uint32_t spell = 1; spell < frames;) {
        const uint32_t length = 10 + random() % 31;
        const uint32_t hold = 1 + random() % (length / 2);
        const uint32_t side = random() % 3 == 0 ? 0
                              : random() % 2    ? ActionSet::bitOf(Action::Left)
                                                : ActionSet::bitOf(Action::Right);
        if (side != 0 && spell + hold < frames) {
            replay.changes.push_back({spell, 0, down | side});
            replay.changes.push_back({spell + hold, 0, down});
        }
        spell += length;
    }
    return replay;
}

KeptSettings settingsKept;

// The play screen's scene as the game builds it, with the driver last.
Scene* buildPlayScene(PlayDriver** driverOut, int firstRow, int smoke, int balls,
                      const Replay* played) {
    Scene* scene = new Scene("Game");
    scene->addNode(new PictureScaleNode(), 0);
    OrthoCamera* camera = new OrthoCamera();
    camera->viewportSize.set(static_cast<float>(ViewWidth), static_cast<float>(ViewHeight));
    scene->addNode(camera, 0);
    BackdropNode* backdrop = new BackdropNode();
    scene->addNode(backdrop, 0);
    GameNode* game = new GameNode();
    game->backdrop = backdrop;
    game->setPlayback(played);
    scene->addNode(game, 0);
    scene->addNode(new SoundControlNode(&settingsKept), 0);
    PlayDriver* driver = new PlayDriver(game, firstRow, smoke, balls, played != nullptr);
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
        // A scene of one node that draws nothing and, as a node that does not
        // say otherwise, changes every frame: the loop clears and swaps at the
        // game's pace and never waits.
        Ref<Node> pace(new Node("Pace"));
        Scene* scene = new Scene("Floor");
        scene->addNode(pace.get(), 0);
        application->addScene(scene);
        application->run();
        application->release();
        return 0;
    }

    PlayDriver* driver = nullptr;
    if (play) {
        const char* seedText = std::getenv("TRIMARBLE_SEED");
        const Replay played =
            scriptedPlay(seedText ? static_cast<uint32_t>(std::atol(seedText)) : 1);
        application->addScene(buildPlayScene(&driver, 6, 0, 0, &played));
        // The real title, for the play screen's way back after game over.
        GameScreens screens{ScreenProfile()};
        screens.build();
        application->addScene(screens.titleScene());
        application->run();
        application->release();
        return 0;
    }

    application->addScene(buildPlayScene(&driver, 1, decltype(GameNode::smoke)::Capacity,
                                         decltype(GameNode::flyingBalls)::Capacity, nullptr));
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
