// What one frame of the play screen costs with a full well and full effect
// tables: update plus draw through Mesa, and how many heap allocations a
// steady frame makes (the goal is none). Needs a display (Xvfb will do).
#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>

#include "app/Application.h"
#include "app/BaseDirectory.h"
#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "app/Scene.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/ScreenViews_internal.h"
#include "platform/Window.h"

#include "bench/game/CountingAllocator.h"

namespace {

constexpr float FrameTime = 1.0f / 60.0f;

// The game's screen as the program builds it, on a real window.
struct PlayScreen {
    PlayScreen() {
        setBaseDirectoryFromExecutable(0, nullptr);
        application = new Application(0, "Trimarble", PlayView.width, PlayView.height);
        setupGLState();
        scene = new Scene("Game");
        camera = new OrthoCamera();
        camera->viewportSize.set(static_cast<float>(PlayView.width),
                                 static_cast<float>(PlayView.height));
        scene->addNode(camera, 0);
        backdrop = new BackdropNode();
        scene->addNode(backdrop, 0);
        game = new GameNode();
        scene->addNode(game, 0);
        application->addScene(scene);
    }

    // Every cell of the well holds a ball, the pair hangs at the top, and
    // both effect tables are topped up to full before each frame.
    void fill() {
        game->rules.board.clearGrid(0);
        for (int row = 1; row <= 10; ++row) {
            for (int column = 0; column <= 12; column += 2) {
                game->rules.board.placeBall(column, row, (row + column / 2) % 5, 0);
            }
        }
        topUpEffects();
    }
    void topUpEffects() {
        while (game->smoke.size() < game->smoke.Capacity) {
            game->spawnSmoke(16.0f * (game->smoke.size() % 13), -32.0f * (game->smoke.size() % 11));
        }
        while (game->flyingBalls.size() < game->flyingBalls.Capacity) {
            game->spawnFlyingBall(16.0f * (game->flyingBalls.size() % 13), -160.0f);
        }
    }

    void frame() {
        application->getWindow()->pumpMessage();
        application->updateFrame(FrameTime);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        application->drawFrame(FrameTime);
        glFinish();
    }

    Application* application;
    Scene* scene;
    OrthoCamera* camera;
    BackdropNode* backdrop;
    GameNode* game;
};

PlayScreen& screen() {
    static PlayScreen* play = new PlayScreen();
    return *play;
}

void BM_PlayFrameFullWellFullEffects(benchmark::State& state) {
    PlayScreen& play = screen();
    if (!play.application->hasOpenWindow()) {
        state.SkipWithError("no window: run under a display (xvfb-run)");
        return;
    }
    play.fill();
    play.game->rules.busy = 1;      // the board settles: the well stays full, no pair falls
    for (int i = 0; i < 60; ++i) {  // the first second
        play.topUpEffects();
        play.frame();
    }
    long before = allocationCount();
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        play.topUpEffects();
        play.game->rules.busy = 1;  // the well is at rest and full; keep it that way
        state.ResumeTiming();
        play.frame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_PlayFrameFullWellFullEffects)->Unit(benchmark::kMillisecond)->UseRealTime();

// A steady game with nothing special on screen: pairs falling on their own.
void BM_PlayFrameQuietGame(benchmark::State& state) {
    PlayScreen& play = screen();
    if (!play.application->hasOpenWindow()) {
        state.SkipWithError("no window: run under a display (xvfb-run)");
        return;
    }
    play.game->enter();
    for (int i = 0; i < 60; ++i) {
        play.frame();
    }
    long before = allocationCount();
    long frames = 0;
    for (auto _ : state) {
        play.frame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
}
BENCHMARK(BM_PlayFrameQuietGame)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the landing guide adds to a frame: a well filled to its middle, the
// pair hanging at the top with a clear to predict. Arg 0: the guide off;
// 1: on, the pair still (drawn, not predicted again); 2: on, the pair moving
// every frame (predicted and drawn every frame, its worst case).
void BM_PlayFrameLandingGuide(benchmark::State& state) {
    PlayScreen& play = screen();
    if (!play.application->hasOpenWindow()) {
        state.SkipWithError("no window: run under a display (xvfb-run)");
        return;
    }
    GameNode* game = play.game;
    game->enter();
    game->rules.board.clearGrid(0);
    for (int row = 5; row <= 10; ++row) {
        for (int column = 0; column <= 12; column += 2) {
            game->rules.board.placeBall(column, row, (row + column / 2) % 5, 0);
        }
    }
    game->rules.board.placeBall(4, 4, 0, 0);
    game->rules.currentLeft = game->rules.currentRight = 0;
    game->showGuide = state.range(0) > 0 ? 1 : 0;
    const int moving = state.range(0) == 2;
    auto hold = [&](long frame) {
        game->rules.busy = 0;
        game->rules.pieceRow = 0;
        game->rules.fallTimer = 0.0f;
        if (moving) {
            game->rules.pieceColumn = 1 + 2 * static_cast<int>(frame % 5);
        }
    };
    for (int i = 0; i < 60; ++i) {
        hold(i);
        play.frame();
    }
    const int predictedBefore = game->guide.predictions;
    long before = allocationCount();
    long frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        hold(frames);
        state.ResumeTiming();
        play.frame();
        ++frames;
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(allocationCount() - before) / static_cast<double>(frames);
    state.counters["predictions_per_frame"] =
        static_cast<double>(game->guide.predictions - predictedBefore) /
        static_cast<double>(frames);
    game->showGuide = 1;
}
BENCHMARK(BM_PlayFrameLandingGuide)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
