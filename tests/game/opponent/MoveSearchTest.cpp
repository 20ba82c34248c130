#include <gtest/gtest.h>

#include <random>

#include "game/opponent/MoveSearch.h"
#include "game/rules/PlayRules.h"
#include "tests/game/BoardPicture.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Plays one pair as a person would, through PlayRules: swap if asked, slide
// to the column, hold Down; answers when the well is at rest again.
void playThrough(PlayRules& rules, const Placement& placement) {
    for (int frame = 0; frame < 2000; ++frame) {
        ActionSet held;
        if (frame % 2 == 0) {
            if (rules.currentLeft != placement.left) {
                held.add(Action::Swap);
            } else if (rules.pieceColumn != placement.column) {
                held.add(rules.pieceColumn > placement.column ? Action::Left : Action::Right);
            } else {
                held.add(Action::Down);
            }
        }
        const int before = rules.pairsDropped;
        rules.update(Frame, held);
        if (rules.pairsDropped > before) {
            break;
        }
    }
    for (int frame = 0; frame < 4000 && rules.busy; ++frame) {
        rules.update(Frame, ActionSet());
    }
}

}  // namespace

// The search lands pairs with the game's own rules: for random wells and
// every place a pair can reach, the well and the points it predicts are the
// ones the game comes to when a player puts the pair there.
TEST(MoveSearch, LandsAndSettlesAsTheGameDoes) {
    std::mt19937 random(7);
    int compared = 0;
    int scored = 0;
    for (int well = 0; well < 30; ++well) {
        PlayRules game;
        game.start(static_cast<uint32_t>(well + 1));
        // A random heap to land on, settled first.
        for (int ball = 0; ball < 14 + well; ++ball) {
            game.board.placeBall(static_cast<int>(random() % 13),
                                 1 + static_cast<int>(random() % 10),
                                 static_cast<int>(random() % 5), 0);
        }
        while (game.board.step(1)) {
        }
        if (!Pair{}.fits(game.board)) {
            continue;
        }
        const int left = game.currentLeft;
        const int right = game.currentRight;
        MoveSearch::Input input;
        input.board = game.board;
        input.left = left;
        input.right = right;
        MoveSearch search;
        search.begin(input, 1, 1, Judgement{}, 1);
        Placement places[MoveSearch::MaxPlacements];
        const int count = search.reachable(places, MoveSearch::MaxPlacements);
        ASSERT_GT(count, 0);
        for (int i = 0; i < count; ++i) {
            SCOPED_TRACE("well " + std::to_string(well) + ", column " +
                         std::to_string(places[i].column));
            MoveSearch::Landing predicted;
            ASSERT_EQ(MoveSearch::land(game.board, places[i], Pair::StartRow, &predicted), 1);
            PlayRules played = game;
            const int scoreBefore = played.score;
            playThrough(played, places[i]);
            EXPECT_EQ(showWell(predicted.board), showWell(played.board));
            EXPECT_EQ(predicted.points, played.score - scoreBefore);
            ++compared;
            scored += predicted.points > 0;
        }
    }
    EXPECT_GT(compared, 200);
    EXPECT_GT(scored, 5) << "some landings clear balls, or points go unchecked";
}

// Void balls clear only among themselves and score nothing, but the chain
// they are a link of goes on: the search counts them as the game does.
TEST(MoveSearch, CountsVoidBallsInAChainAsTheGameDoes) {
    // Four reds in a row on two void balls, one void ball on the leftmost
    // red: a red landing on the right two makes a triangle, the group clears
    // and the void ball drops between the two below it.
    const Picture well = {"..Vv..........", "..RrRrRr......", ".VvVvGgBb....."};
    const int red = 0;
    const int yellow = 4;
    struct Case {
        const char* name;
        Placement placement;
        int points;
        int chain;
    };
    const Case cases[] = {
        {"the reds at chain 1, the void triangle at chain 2 adds the reds again",
         Placement{5, red, yellow}, 4 * 1 + 4 * 2, 2},
        {"nothing clears under a yellow pair", Placement{5, yellow, yellow}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayRules game;
        game.start(1);
        ASSERT_EQ(drawWell(game.board, well), "");
        game.currentLeft = c.placement.left;
        game.currentRight = c.placement.right;
        MoveSearch::Landing predicted;
        ASSERT_EQ(MoveSearch::land(game.board, c.placement, Pair::StartRow, &predicted), 1);
        EXPECT_EQ(predicted.points, c.points);
        EXPECT_EQ(predicted.chain, c.chain);
        playThrough(game, c.placement);
        EXPECT_EQ(showWell(predicted.board), showWell(game.board));
        EXPECT_EQ(predicted.points, game.score);
        EXPECT_EQ(predicted.chain, game.longestChain);
    }
}

// Only places the pair can slide to along its row are offered: a wall of
// balls in the pair's row stops it.
TEST(MoveSearch, OffersOnlyPlacesThePairCanReach) {
    struct Case {
        const char* name;
        Picture well;
        int row;
        int left, right;
        int lowest, highest;  // the columns offered
        int perColumn;        // colour orders per column
    };
    Picture blockedLeft(Board::Rows, std::string(Board::Columns, '.'));
    blockedLeft[0] = "..Rr..........";
    Picture tower;
    for (int row = 0; row < Board::Rows; ++row) {
        tower.push_back(row % 2 ? "..........Rr.." : "..........Bb..");
    }
    const Case cases[] = {
        {"an empty well: every column, both orders", {}, 0, 0, 1, 0, 10, 2},
        {"one colour twice: one order", {}, 0, 2, 2, 0, 10, 1},
        {"a ball in the top row stops the slide left", blockedLeft, 0, 0, 1, 4, 10, 2},
        {"a tower to the right", tower, 0, 3, 4, 0, 6, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MoveSearch::Input input;
        ASSERT_EQ(drawWell(input.board, c.well), "");
        input.left = c.left;
        input.right = c.right;
        input.row = c.row;
        MoveSearch search;
        search.begin(input, 1, 1, Judgement{}, 1);
        Placement places[MoveSearch::MaxPlacements];
        const int count = search.reachable(places, MoveSearch::MaxPlacements);
        EXPECT_EQ(count, (c.highest - c.lowest + 1) * c.perColumn);
        for (int i = 0; i < count; ++i) {
            EXPECT_GE(places[i].column, c.lowest);
            EXPECT_LE(places[i].column, c.highest);
            EXPECT_TRUE((places[i].left == c.left && places[i].right == c.right) ||
                        (places[i].left == c.right && places[i].right == c.left));
        }
    }
}

// A search spread over slices ends where one done at once ends, and no slice
// simulates more landings than it was given.
TEST(MoveSearch, SlicesAddUpToTheWholeSearch) {
    MoveSearch::Input input;
    ASSERT_EQ(drawWell(input.board, {"..Gg....Bb....", "RrRrGgYyBbLl.."}), "");
    input.left = 0;
    input.right = 1;
    input.nextLeft = 2;
    input.nextRight = 3;
    Judgement judgement;
    judgement.height = 1.0f;
    judgement.links = 1.0f;
    judgement.noise = 2.0f;
    for (int budget : {1, 5, 24, 1000}) {
        SCOPED_TRACE(budget);
        MoveSearch whole;
        whole.begin(input, 2, 6, judgement, 99);
        ASSERT_EQ(whole.work(100000), 1);
        MoveSearch sliced;
        sliced.begin(input, 2, 6, judgement, 99);
        int slices = 0;
        int before = 0;
        while (!sliced.work(budget)) {
            EXPECT_LE(sliced.simulated() - before, budget);
            before = sliced.simulated();
            ASSERT_LT(++slices, 10000);
        }
        EXPECT_EQ(sliced.simulated(), whole.simulated());
        EXPECT_EQ(sliced.best().column, whole.best().column);
        EXPECT_EQ(sliced.best().left, whole.best().left);
        // With the next pair: 22 first landings and 6 times up to 22 more.
        EXPECT_GT(whole.simulated(), 22);
        EXPECT_LE(whole.simulated(), 22 + 6 * 22);
    }
}
