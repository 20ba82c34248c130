#pragma once

#include <cstdlib>

#include "core/KeyCode.h"
#include "core/RefCounted.h"
#include "game/records/Replay.h"
#include "game/screens/GameNode_internal.h"
#include "tests/game/ScriptedKeys.h"

// A whole game played by scripted keys through a silent play screen: Down
// held throughout, and the pair slid left, then nowhere, then right, in
// turns, so the heap grows unevenly and some pairs clear. The program's
// generator is seeded first, so a seed names the game. Answers the game's
// recording; *ended is 1 when it reached game over within maxFrames updates.
inline Replay playScriptedGame(unsigned seed, float frame, int maxFrames, int* ended,
                               int timeAttack = 0) {
    std::srand(seed);
    ScriptedKeys keys;
    Ref<GameNode> game(new GameNode());
    game->silent = 1;
    game->owner = &keys;
    game->timeAttack = timeAttack;
    game->enter();
    for (int i = 0; i < maxFrames && !game->rules.gameOver; ++i) {
        keys.releaseAll();
        keys.press(KeyDown);
        int turn = i / 45 % 4;
        if (turn == 1) {
            keys.press(KeyLeft);
        } else if (turn == 3) {
            keys.press(KeyRight);
        }
        game->update(frame);
    }
    *ended = game->rules.gameOver;
    Replay played = game->recording();
    game->leave();
    return played;
}
