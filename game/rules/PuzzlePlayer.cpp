/*
 * Plays a puzzle's moves through the game's own rules by holding keys. For each frame, actions
 * reads the game's state and picks at most one key; solves feeds it to update until the game ends,
 * the moves run out or the frame limit is reached.
 */
#include "game/rules/PuzzlePlayer.h"

PuzzlePlayer::PuzzlePlayer(const PuzzleMove* given, int givenCount) {
    for (int i = 0; i < givenCount && i < Puzzle::MaxPairs; ++i) {
        moves[count++] = given[i];
    }
}

ActionSet PuzzlePlayer::actions(const PlayRules& rules) const {
    ActionSet held;
    // The number of pairs landed is also the index of the falling pair's move.
    const int i = rules.pairsDropped;
    if (rules.gameOver || rules.busy || i >= count || i >= rules.puzzlePairs.count) {
        return held;
    }
    const PuzzleMove& move = moves[i];
    // A pair of one colour already matches either way, so its swapped flag leads to no press.
    const int wantedLeft = move.swapped ? rules.puzzlePairs.right[i] : rules.puzzlePairs.left[i];
    // Every press is let go for a frame before the next: a held key would
    // wait for its repeat.
    if (rules.currentLeft != wantedLeft) {
        if (!rules.swapLatch) {
            held.add(Action::Swap);
        }
    } else if (!rules.moveLatch) {
        if (rules.pieceColumn > move.column) {
            held.add(Action::Left);
        } else if (rules.pieceColumn < move.column) {
            held.add(Action::Right);
        } else {
            held.add(Action::Down);
        }
    }
    return held;
}

int PuzzlePlayer::solves(const Puzzle& puzzle, const PuzzleMove* moves, int count,
                         PlayRules* ended) {
    PlayRules rules;
    rules.startPuzzle(puzzle.well, puzzle.pairs);
    const PuzzlePlayer player(moves, count);
    // With no moves the limit still covers one move's frames.
    const int frames = FramesPerMove * (count > 0 ? count : 1);
    for (int frame = 0; frame < frames && !rules.gameOver; ++frame) {
        // Out of moves with the game still waiting for a pair: not solved.
        if (rules.pairsDropped >= count && !rules.busy) {
            break;
        }
        rules.update(Frame, player.actions(rules));
    }
    // Clearing the well early does not count: 3 moves with only 2 pairs landed answers 0.
    const int solved = rules.puzzleSolved() && rules.pairsDropped == count;
    if (ended) {
        *ended = rules;
    }
    return solved;
}
