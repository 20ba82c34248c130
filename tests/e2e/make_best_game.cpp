// Plays a whole game with scripted keys, silent and without a window, and
// writes its recording: the best game the end-to-end test of the title's demo
// puts beside its scores table. Prints the game's final score.
//
// Usage: make_best_game FILE
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "core/KeyCode.h"
#include "core/RefCounted.h"
#include "game/screens/GameNode_internal.h"
#include "game/records/ReplayFile.h"
#include "tests/game/ScriptedGame.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A game that clears some pairs and ends in a minute or so of play.
int playOne(unsigned seed, Replay* played) {
    int ended = 0;
    *played = playScriptedGame(seed, Frame, 100000, &ended);
    return ended;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_best_game FILE\n");
        return 2;
    }
    // A table keeps only games that scored: the first seed whose game did.
    for (unsigned seed = 1; seed < 100; ++seed) {
        Replay played;
        if (!playOne(seed, &played) || played.finalScore <= 0) {
            continue;
        }
        std::ofstream out(argv[1], std::ios::binary);
        std::string bytes = encodeReplay(played);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            std::fprintf(stderr, "make_best_game: cannot write %s\n", argv[1]);
            return 1;
        }
        std::printf("%d\n", played.finalScore);
        return 0;
    }
    std::fprintf(stderr, "make_best_game: no game scored\n");
    return 1;
}
