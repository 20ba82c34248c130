#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/game/CountingAllocator.h"
#include "game/opponent/ComputerPlayer.h"
#include "game/records/Replay.h"
#include "game/rules/Attack.h"
#include "game/rules/VersusMatch.h"
#include "tests/game/BoardPicture.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;

// Plays a match of two computers for a number of updates, starting the next
// game whenever one ends; answers every action both held, as numbers.
std::vector<uint32_t> playComputers(uint32_t seed, int level0, int level1, int frames,
                                    VersusMatch* match) {
    match->start(seed);
    ComputerPlayer players[2];
    players[0].start(level0, seed);
    players[1].start(level1, seed + 1);
    std::vector<uint32_t> actions;
    for (int frame = 0; frame < frames && !match->matchOver(); ++frame) {
        match->nextGame();
        const ActionSet a = players[0].update(Frame, match->view(0));
        const ActionSet b = players[1].update(Frame, match->view(1));
        actions.push_back(a.toBits() | b.toBits() << 16);
        match->update(Frame, a, b);
    }
    return actions;
}

// A style that never slips, for the tests of judgement.
ComputerStyle steady(int level) {
    ComputerStyle style = ComputerPlayer::styleOf(level);
    style.mistakes = 0.0f;
    return style;
}

// Runs one computer on side 0 of a match from its current state until its
// pair has landed; answers its decision (and whether it decided at all).
int decideAndLand(VersusMatch& match, ComputerPlayer& player, Placement* decided) {
    const int before = match.rules(0).pairsDropped;
    for (int frame = 0; frame < 3000; ++frame) {
        const ActionSet held = player.update(Frame, match.view(0));
        if (player.decided()) {
            *decided = player.target();
        }
        match.update(Frame, held, ActionSet());
        if (match.rules(0).pairsDropped > before) {
            return 1;
        }
    }
    return 0;
}

}  // namespace

// Every level's pairs land where it decided, in the colour order it decided,
// through the same actions a person sends.
TEST(ComputerPlayer, LandsItsPairsWhereItDecided) {
    for (int level = 1; level <= ComputerPlayer::Levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        VersusMatch match;
        match.start(900u + static_cast<uint32_t>(level));
        ComputerPlayer player;
        player.start(level, 31);
        int landings = 0;
        for (int pair = 0; pair < 25 && !match.gameOver(); ++pair) {
            Placement decided;
            decided.column = -1;
            if (!decideAndLand(match, player, &decided)) {
                break;
            }
            const PlayRules& rules = match.rules(0);
            ASSERT_GE(decided.column, 0);
            // Landing leaves the pair where it stood until the well settles.
            EXPECT_EQ(rules.pieceColumn, decided.column) << "pair " << pair;
            EXPECT_EQ(rules.currentLeft, decided.left) << "pair " << pair;
            EXPECT_EQ(rules.currentRight, decided.right) << "pair " << pair;
            ++landings;
        }
        EXPECT_GE(landings, 10);
    }
}

// When a clear or a chain is there for the taking, the computer takes it.
TEST(ComputerPlayer, TakesAnObviousClearOrChain) {
    struct Case {
        const char* name;
        Picture well;
        int left, right;  // the falling pair
        int firstLevel;   // the lowest level expected to see it
        int chain;        // the chain the chosen landing sets off
    };
    const Case cases[] = {
        // A blue held up by reds: the pair's red clears them and drops the
        // blue between two blues.
        {"a chain of two", {"YyRrRr........", ".BbBbGg......."}, 0, 1, 1, 2},
        {"a chain of two, the pair the other way round",
         {"YyRrRr........", ".BbBbGg......."},
         1,
         0,
         1,
         2},
        // Four reds on a crowded well: clearing them is the one good move.
        {"a group of four in a crowded well",
         {"..........Rr..", ".........RrRr.", "LlYyGgLlYyBbYy", "GgBbLlYyGgLlGg", "BbLlYyGgBbYyLl",
          "YyGgBbLlYyGgBb"},
         0,
         0,
         2,
         1},
    };
    for (const Case& c : cases) {
        for (int level = c.firstLevel; level <= ComputerPlayer::Levels; ++level) {
            SCOPED_TRACE(std::string(c.name) + ", level " + std::to_string(level));
            VersusMatch match;
            match.start(5);
            PlayRules& rules = match.rules(0);
            ASSERT_EQ(drawWell(rules.board, c.well), "");
            rules.currentLeft = c.left;
            rules.currentRight = c.right;
            ComputerPlayer player;
            player.start(steady(level), 17);
            Placement decided;
            ASSERT_EQ(decideAndLand(match, player, &decided), 1);
            MoveSearch::Landing landing;
            Board before;
            ASSERT_EQ(drawWell(before, c.well), "");
            ASSERT_EQ(MoveSearch::land(before, decided, Pair::StartRow, &landing), 1);
            EXPECT_EQ(landing.chain, c.chain) << showWell(landing.board);
            // And the game agrees once the well has settled.
            int longest = 0;
            for (int frame = 0; frame < 2000 && match.rules(0).busy; ++frame) {
                match.update(Frame, ActionSet(), ActionSet());
            }
            longest = match.rules(0).longestChain;
            EXPECT_EQ(longest, c.chain);
        }
    }
}

// Down hurries a pair that clears something, or any pair while the well has
// room; into a crowded well a pair that clears nothing falls by itself, and
// lands where it was going all the same.
TEST(ComputerPlayer, LetsAPairThatClearsNothingFallIntoACrowdedWell) {
    // Balls in whole-ball places only never make a triangle, whatever their colours.
    const std::string bulk = "BbGgLlYyBbGgLl";
    auto crowded = [&](const std::string& top) {
        Picture well(MoveSearch::Safe, bulk);
        well.insert(well.begin(), top);
        return well;
    };
    const int red = 0;
    const int blue = 1;
    struct Case {
        const char* name;
        Picture well;
        int clears;   // 1: the place chosen clears balls
        int hurried;  // 1: Down held before the landing
    };
    const Case cases[] = {
        {"an empty well", {}, 0, 1},
        {"a well with room, nothing to clear", Picture(MoveSearch::Safe - 1, bulk), 0, 1},
        {"a crowded well, nothing to clear", crowded("GgLlYyGgLlYyGg"), 0, 0},
        {"a well crowded at its sides only, nothing to clear",
         Picture(MoveSearch::Safe + 1, "GgLl......YyGg"), 0, 0},
        {"a crowded well with two reds to clear", crowded("GgRrRrLlYyGgLl"), 1, 1},
    };
    for (const Case& c : cases) {
        // From level 3 up the judgement is clear enough to be sure of taking the reds.
        for (int level = 3; level <= ComputerPlayer::Levels; ++level) {
            SCOPED_TRACE(std::string(c.name) + ", level " + std::to_string(level));
            VersusMatch match;
            match.start(5);
            PlayRules& rules = match.rules(0);
            ASSERT_EQ(drawWell(rules.board, c.well), "");
            rules.currentLeft = red;
            rules.currentRight = blue;
            // Not a red pair next, for which the levels that look ahead
            // would rather keep the two reds for a bigger group.
            rules.nextLeft = rules.nextRight = blue;
            ComputerPlayer player;
            player.start(steady(level), 17);
            Placement decided;
            int hurries = -1;
            int heldDown = 0;
            for (int frame = 0; frame < 3000 && rules.pairsDropped == 0; ++frame) {
                const ActionSet held = player.update(Frame, match.view(0));
                if (player.decided()) {
                    decided = player.target();
                    hurries = player.hurries();
                }
                heldDown |= held.has(Action::Down) ? 1 : 0;
                match.update(Frame, held, ActionSet());
            }
            ASSERT_EQ(rules.pairsDropped, 1);
            EXPECT_EQ(hurries, c.hurried);
            EXPECT_EQ(heldDown, c.hurried);
            EXPECT_EQ(rules.pieceColumn, decided.column);
            MoveSearch::Landing landing;
            Board before;
            ASSERT_EQ(drawWell(before, c.well), "");
            ASSERT_EQ(MoveSearch::land(before, decided, Pair::StartRow, &landing), 1);
            EXPECT_EQ(landing.points > 0 ? 1 : 0, c.clears) << showWell(landing.board);
        }
    }
}

// The computer plays on what it is shown: two matches whose future pairs
// differ but whose views agree get the same actions from it.
TEST(ComputerPlayer, NeverReadsThePairsToCome) {
    VersusMatch first;
    VersusMatch second;
    first.start(1);
    second.start(2);
    // The second match shows what the first shows, but deals on from its own seed.
    for (int side = 0; side < 2; ++side) {
        PlayRules& to = second.rules(side);
        const PlayRules& from = first.rules(side);
        to.currentLeft = from.currentLeft;
        to.currentRight = from.currentRight;
        to.nextLeft = from.nextLeft;
        to.nextRight = from.nextRight;
    }
    // Drawing from the streams moves them on, but they stay apart.
    int differs = 0;
    for (int i = 0; i < 8; ++i) {
        differs += first.rules(0).pairColours.next() != second.rules(0).pairColours.next();
    }
    ASSERT_GT(differs, 0) << "the streams must differ for this to show anything";

    ComputerPlayer a;
    ComputerPlayer b;
    a.start(5, 77);
    b.start(5, 77);
    int frames = 0;
    // Until the first landing: after it, the next pair shown differs.
    while (first.rules(0).pairsDropped == 0 && frames < 3000) {
        const VersusView seenFirst = first.view(0);
        const VersusView seenSecond = second.view(0);
        const ActionSet heldFirst = a.update(Frame, seenFirst);
        const ActionSet heldSecond = b.update(Frame, seenSecond);
        ASSERT_EQ(heldFirst.toBits(), heldSecond.toBits()) << "frame " << frames;
        first.update(Frame, heldFirst, ActionSet());
        second.update(Frame, heldSecond, ActionSet());
        ++frames;
    }
    EXPECT_EQ(first.rules(0).pairsDropped, 1);
    EXPECT_EQ(second.rules(0).pairsDropped, 1);
    EXPECT_EQ(showWell(first.rules(0).board), showWell(second.rules(0).board));
    EXPECT_EQ(a.target().column, b.target().column);
}

// One seed and the computers' seeds replay a match exactly; another seed
// plays another match.
TEST(ComputerPlayer, AMatchOfComputersReplaysExactly) {
    const int frames = 60 * 60 * 3;
    VersusMatch first;
    VersusMatch again;
    VersusMatch other;
    const std::vector<uint32_t> a = playComputers(8, 2, 4, frames, &first);
    const std::vector<uint32_t> b = playComputers(8, 2, 4, frames, &again);
    const std::vector<uint32_t> c = playComputers(9, 2, 4, frames, &other);
    EXPECT_EQ(a, b);
    EXPECT_EQ(wellDigest(first.rules(0).board), wellDigest(again.rules(0).board));
    EXPECT_EQ(wellDigest(first.rules(1).board), wellDigest(again.rules(1).board));
    EXPECT_EQ(first.gamesPlayed(), again.gamesPlayed());
    EXPECT_EQ(first.rules(1).score, again.rules(1).score);
    EXPECT_NE(a, c);
    EXPECT_GT(first.gamesPlayed(), 0) << "three minutes see a game end";
}

// What a person can do: one key at a time held for a frame and let go, at no
// more than the level's pace; the search never takes more than its slice of
// an update.
TEST(ComputerPlayer, PressesKeysAtItsLevelsPace) {
    for (int level = 1; level <= ComputerPlayer::Levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const ComputerStyle style = ComputerPlayer::styleOf(level);
        VersusMatch match;
        match.start(3);
        ComputerPlayer player;
        player.start(level, 3);
        ActionSet last;
        int sinceTap = 1000;
        int taps = 0;
        for (int frame = 0; frame < 60 * 40 && !match.gameOver(); ++frame) {
            const int simulated = player.landingsSimulated();
            const ActionSet held = player.update(Frame, match.view(0));
            EXPECT_LE(player.landingsSimulated() - simulated, style.landingsPerUpdate);
            ActionSet taps0 = held;
            taps0.remove(Action::Down);
            if (!taps0.empty() || (held.has(Action::Down) && !style.holdsDown)) {
                // A tap: a single key, after a frame with none, at the pace.
                EXPECT_TRUE(last.empty()) << "frame " << frame;
                EXPECT_GE((sinceTap + 1) * Frame, style.tapInterval - 0.001f) << "frame " << frame;
                sinceTap = 0;
                ++taps;
            } else {
                ++sinceTap;
            }
            last = held;
            match.update(Frame, held, ActionSet());
        }
        EXPECT_GT(taps, 10);
    }
}

// The levels are ordered: each looks as far as the one below or further,
// thinks and taps no slower and slips no more often.
TEST(ComputerPlayer, HigherLevelsAreNoWorseInAnyWay) {
    for (int level = 2; level <= ComputerPlayer::Levels; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const ComputerStyle lower = ComputerPlayer::styleOf(level - 1);
        const ComputerStyle style = ComputerPlayer::styleOf(level);
        EXPECT_GE(style.lookAhead, lower.lookAhead);
        EXPECT_LE(style.thinkTime, lower.thinkTime);
        EXPECT_LE(style.tapInterval, lower.tapInterval);
        EXPECT_LE(style.mistakes, lower.mistakes);
        EXPECT_LE(style.judgement.noise, lower.judgement.noise);
        EXPECT_GE(style.beam * style.lookAhead, lower.beam * lower.lookAhead);
    }
    EXPECT_GT(ComputerPlayer::styleOf(1).mistakes, 0.0f) << "level 1 slips, to be beatable";
    EXPECT_EQ(ComputerPlayer::styleOf(0).lookAhead, ComputerPlayer::styleOf(1).lookAhead);
    EXPECT_EQ(ComputerPlayer::styleOf(9).beam, ComputerPlayer::styleOf(5).beam);
}

// A match of two computers, games ending and starting included, asks for no
// memory once it is set up: views, searches and events live in fixed room.
TEST(ComputerPlayer, AMatchOfComputersAllocatesNothing) {
    VersusMatch match;
    match.start(12);
    ComputerPlayer players[2];
    players[0].start(5, 1);
    players[1].start(3, 2);
    int games = 0;
    const long before = allocationCount();
    for (int frame = 0; frame < 60 * 60 * 3 && !match.matchOver(); ++frame) {
        games += match.nextGame();
        const ActionSet a = players[0].update(Frame, match.view(0));
        const ActionSet b = players[1].update(Frame, match.view(1));
        match.update(Frame, a, b);
    }
    const long allocations = allocationCount() - before;
    EXPECT_EQ(allocations, 0);
    EXPECT_GT(players[0].decisions(), 20);
    EXPECT_GE(games, 1) << "a game ended and the next began within three minutes";
}
