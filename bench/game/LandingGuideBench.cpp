// What the landing guide costs the play screen each frame: one prediction
// for the falling pair over wells from random games, all of them and those
// where the landing clears balls (the longer settles).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "game/rules/LandingGuide.h"

namespace {

struct Landing {
    Board well;
    Pair pair;
    int left;
    int right;
};

// Resting wells from random games of three colours, each with the pair that
// came next where it was dropped; onlyClears keeps those whose landing clears.
std::vector<Landing> landings(size_t wanted, bool onlyClears) {
    std::mt19937 random(99u);
    std::vector<Landing> found;
    Board well;
    LandingGuide guide;
    while (found.size() < wanted) {
        const Landing next{well, Pair{static_cast<int>(random() % 11), 0},
                           static_cast<int>(random() % 3), static_cast<int>(random() % 3)};
        if (!next.pair.fits(well)) {
            well.clearGrid(0);
            continue;
        }
        guide.predict(well, next.pair, next.left, next.right);
        if (guide.chain > 0 || !onlyClears) {
            found.push_back(next);
        }
        Pair dropped = next.pair;
        dropped.dropToRest(well);
        dropped.land(well, next.left, next.right);
        while (well.step(1)) {
        }
    }
    return found;
}

void BM_PredictLanding(benchmark::State& state) {
    const std::vector<Landing> prepared = landings(512, state.range(0) == 1);
    LandingGuide guide;
    size_t next = 0;
    long chains = 0;
    for (auto _ : state) {
        const Landing& landing = prepared[next];
        next = (next + 1) % prepared.size();
        benchmark::DoNotOptimize(
            guide.predict(landing.well, landing.pair, landing.left, landing.right));
        chains += guide.chain;
    }
    state.counters["chain"] =
        benchmark::Counter(static_cast<double>(chains), benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) == 1 ? "landings that clear balls" : "all landings");
}
BENCHMARK(BM_PredictLanding)->Arg(0)->Arg(1);

}  // namespace
