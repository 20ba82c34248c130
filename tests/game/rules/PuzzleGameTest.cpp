#include <gtest/gtest.h>

#include <vector>

#include "game/rules/PlayRules.h"
#include "game/rules/PuzzlePlayer.h"
#include "tests/game/BoardPicture.h"

namespace {

const int Red = 0;
const int Blue = 1;
const int Green = 2;

// A puzzle's game played out with the player's moves, one list of events
// and the colours of each pair as it came in.
struct Played {
    std::vector<std::pair<int, int>> cameIn;  // current colours whenever a pair came in
    int gameOvers = 0;
    PlayRules rules;
};

Played play(const Board& well, const PairList& pairs, const std::vector<PuzzleMove>& moves) {
    Played played;
    PlayRules& rules = played.rules;
    rules.startPuzzle(well, pairs);
    played.cameIn.push_back({rules.currentLeft, rules.currentRight});
    const PuzzlePlayer player(moves.data(), static_cast<int>(moves.size()));
    int wasBusy = 0;
    for (int frame = 0; frame < 20000 && !rules.gameOver; ++frame) {
        rules.update(PuzzlePlayer::Frame, player.actions(rules));
        played.gameOvers += rules.events().countOf(PlayEventKind::GameOver);
        if (wasBusy && !rules.busy && !rules.gameOver) {
            played.cameIn.push_back({rules.currentLeft, rules.currentRight});
        }
        wasBusy = rules.busy;
    }
    return played;
}

}  // namespace

// The pairs come in the puzzle's order with the next one shown, the game ends
// when the well is empty or the pairs run out, and only an empty well is a
// solved puzzle.
TEST(PuzzleGame, DealsThePuzzlesPairsAndEndsWhenTheWellOrThePairsAreDone) {
    Board well;
    ASSERT_EQ(drawWell(well, {"RrRr..BbBb...."}), "");
    PairList pairs;
    pairs.add(Red, Red);
    pairs.add(Blue, Blue);
    pairs.add(Green, Blue);
    struct Case {
        const char* name;
        std::vector<PuzzleMove> moves;
        int pairsDropped;
        int solved;
    };
    const Case cases[] = {
        {"the well empties with a pair still to come: solved", {{1, 0}, {7, 0}}, 2, 1},
        {"every pair used and balls left: over, not solved", {{1, 0}, {0, 0}, {4, 1}}, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Played played = play(well, pairs, c.moves);
        const PlayRules& rules = played.rules;
        EXPECT_EQ(rules.gameOver, 1);
        EXPECT_EQ(played.gameOvers, 1);
        EXPECT_EQ(rules.puzzleSolved(), c.solved);
        EXPECT_EQ(rules.pairsDropped, c.pairsDropped);
        ASSERT_EQ(played.cameIn.size(), static_cast<size_t>(c.pairsDropped));
        for (int i = 0; i < c.pairsDropped; ++i) {
            EXPECT_EQ(played.cameIn[i], std::make_pair(pairs.left[i], pairs.right[i])) << i;
        }
        // Over, the game shows no pair, and stands still.
        EXPECT_EQ(rules.currentLeft, PairList::NoColour);
        PlayRules after = rules;
        after.update(PuzzlePlayer::Frame, ActionSet(ActionSet::bitOf(Action::Down)));
        EXPECT_EQ(after.events().size(), 0);
        EXPECT_EQ(showWell(after.board), showWell(rules.board));
    }
}

TEST(PuzzleGame, StartsFromThePreparedWellWithTheFirstTwoPairsShown) {
    Board well;
    ASSERT_EQ(drawWell(well, {"GgRr.........."}), "");
    PairList pairs;
    pairs.add(Red, Blue);
    pairs.add(Green, Green);
    PlayRules rules;
    rules.start(77);
    rules.score = 500;
    rules.startPuzzle(well, pairs);
    EXPECT_EQ(showWell(rules.board), showWell(well));
    EXPECT_EQ(rules.puzzle, 1);
    EXPECT_EQ(rules.currentLeft, Red);
    EXPECT_EQ(rules.currentRight, Blue);
    EXPECT_EQ(rules.nextLeft, Green);
    EXPECT_EQ(rules.nextRight, Green);
    EXPECT_EQ(rules.score, 0);
    EXPECT_EQ(rules.gameOver, 0);
    EXPECT_EQ(rules.puzzleSolved(), 0);

    PairList one;
    one.add(Blue, Blue);
    rules.startPuzzle(well, one);
    EXPECT_EQ(rules.nextLeft, PairList::NoColour) << "no pair follows the only one";
    EXPECT_EQ(rules.nextRight, PairList::NoColour);

    rules.startPuzzle(well, PairList());
    EXPECT_EQ(rules.gameOver, 1) << "a puzzle without pairs has nothing to play";
    EXPECT_EQ(rules.puzzleSolved(), 0);
}

// The endless game after a puzzle is the endless game of a fresh start:
// the same pairs from the seed, and nothing of the puzzle's well or list.
TEST(PuzzleGame, StartingAnEndlessGameLeavesThePuzzleBehind) {
    Board well;
    ASSERT_EQ(drawWell(well, {"GgRr.........."}), "");
    PairList pairs;
    pairs.add(Red, Blue);
    PlayRules afterPuzzle;
    afterPuzzle.startPuzzle(well, pairs);
    afterPuzzle.start(9);
    PlayRules fresh;
    fresh.start(9);
    EXPECT_EQ(afterPuzzle.puzzle, 0);
    EXPECT_EQ(showWell(afterPuzzle.board), showWell(fresh.board));
    for (int pair = 0; pair < 30; ++pair) {
        ASSERT_EQ(afterPuzzle.currentLeft, fresh.currentLeft) << pair;
        ASSERT_EQ(afterPuzzle.currentRight, fresh.currentRight) << pair;
        ASSERT_EQ(afterPuzzle.nextLeft, fresh.nextLeft) << pair;
        ASSERT_EQ(afterPuzzle.nextRight, fresh.nextRight) << pair;
        for (PlayRules* rules : {&afterPuzzle, &fresh}) {
            // Each pair to the left wall, each other to the right, then down.
            for (int frame = 0; frame < 4000; ++frame) {
                ActionSet held;
                held.add(pair % 2 ? Action::Right : Action::Left);
                held.add(Action::Down);
                const int before = rules->pairsDropped;
                rules->update(1.0f / 60.0f, held);
                if (rules->pairsDropped > before || rules->gameOver) {
                    break;
                }
            }
            while (rules->busy) {
                rules->update(1.0f / 60.0f, ActionSet());
            }
        }
        ASSERT_EQ(showWell(afterPuzzle.board), showWell(fresh.board)) << pair;
        ASSERT_EQ(afterPuzzle.gameOver, fresh.gameOver);
        if (fresh.gameOver) {
            break;
        }
    }
}
