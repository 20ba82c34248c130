/*
 * Plays scripted games through a tally that turns frame times and rule events into the figures of
 * one game. A game runs from begin, through advance and follow for each frame, to finish, which
 * answers whether the game counts and fills in the result. The table of cases covers modes, early
 * leaving, pauses and playbacks; the last test reuses one tally to show that nothing leaks between
 * games.
 */
#include "game/records/StatisticsTally.h"

#include <gtest/gtest.h>

#include <vector>

#include "game/rules/PlayRules.h"

namespace {

// One frame of a scripted game: its dt and what the rules reported.
struct Frame {
    // Seconds since the previous frame; zero or a negative value adds no time to the game.
    float dt;
    std::vector<PlayEvent> events;
};

PlayEvent landed() {
    return PlayEvent{PlayEventKind::Landed, 0, 0, 0};
}
PlayEvent matched(int balls, int chain) {
    // The last field is the product of the other two, so matched(4, 2) carries 8.
    return PlayEvent{PlayEventKind::Matched, balls, chain, balls * chain};
}
PlayEvent settled(int balls, int chain) {
    return PlayEvent{PlayEventKind::Settled, balls, chain, balls * chain};
}
PlayEvent gameOver() {
    return PlayEvent{PlayEventKind::GameOver, 0, 0, 0};
}

// Feeds the frames, then ends the game as the case says.
int play(StatisticsMode mode, int playback, const std::vector<Frame>& frames, int ended,
         Statistics* game) {
    // A new tally for each call, so no case inherits time or events from the one before.
    StatisticsTally tally;
    tally.begin(mode, playback);
    for (const Frame& frame : frames) {
        // The frame's time goes in before its events, and both before finish, so the frame that
        // brings the game over still counts: 179.6 + 0.4 gives 180 seconds.
        tally.advance(frame.dt);
        PlayEvents events;
        for (const PlayEvent& event : frame.events) {
            events.add(event);
        }
        tally.follow(events);
    }
    return tally.finish(ended, game);
}

TEST(StatisticsTallyTest, ScriptedGamesGiveTheirFigures) {
    // counts is the answer wanted from finish; expected is compared only when that is 1.
    struct Case {
        const char* what;
        StatisticsMode mode;
        int playback;
        std::vector<Frame> frames;
        int ended;
        int counts;
        Statistics expected;
    };
    auto figures = [](long long endless, long long timeAttack, long long versus, long long puzzles,
                      long long seconds, long long balls, long long chain) {
        Statistics s;
        s.endlessGames = endless;
        s.timeAttackGames = timeAttack;
        s.versusMatches = versus;
        s.puzzlesAttempted = puzzles;
        // With a single game, its length is both the total time and the longest game.
        s.secondsPlayed = s.longestGame = seconds;
        s.ballsCleared = balls;
        s.bestChain = chain;
        return s;
    };
    // Only matches add balls: 3 + 4 + 3 + 5 = 15. The settles repeat the same balls (10 and 5), so
    // adding them too would give 30. Time is four halves and two whole seconds, 4 in all, and the
    // longest chain is 3.
    const std::vector<Frame> chainOfThree = {
        {0.5f, {landed()}},      {0.5f, {matched(3, 1)}},
        {0.5f, {matched(4, 2)}}, {0.5f, {matched(3, 3), settled(10, 3)}},
        {1.0f, {landed()}},      {1.0f, {matched(5, 1), settled(5, 1)}},
    };
    // ended is 1 for a game played to its end, which counts even with no landing, and 0 for one
    // left early, which needs a landing to count. The puzzle's 0.2 + 0.2 seconds round to 0.
    const Case cases[] = {
        {"an endless game: balls of every match, the longest chain, seconds rounded",
         StatisticsMode::Endless, 0, chainOfThree, 1, 1, figures(1, 0, 0, 0, 4, 15, 3)},
        {"a time-attack game",
         StatisticsMode::TimeAttack,
         0,
         {{179.6f, {landed()}}, {0.4f, {matched(3, 1), gameOver()}}},
         1,
         1,
         figures(0, 1, 0, 0, 180, 3, 1)},
        {"a match", StatisticsMode::Versus, 0, chainOfThree, 1, 1, figures(0, 0, 1, 0, 4, 15, 3)},
        {"a puzzle attempt",
         StatisticsMode::Puzzle,
         0,
         {{0.2f, {landed()}}, {0.2f, {gameOver()}}},
         1,
         1,
         figures(0, 0, 0, 1, 0, 0, 0)},
        {"a game that ends before a pair lands still counts",
         StatisticsMode::Endless,
         0,
         {{2.0f, {gameOver()}}},
         1,
         1,
         figures(1, 0, 0, 0, 2, 0, 0)},
        {"left after a landing counts", StatisticsMode::Endless, 0, chainOfThree, 0, 1,
         figures(1, 0, 0, 0, 4, 15, 3)},
        {"left before any pair landed counts nothing",
         StatisticsMode::Puzzle,
         0,
         {{3.0f, {}}, {3.0f, {}}},
         0,
         0,
         Statistics()},
        {"a paused frame (dt 0) adds no time",
         StatisticsMode::Endless,
         0,
         {{0.0f, {landed()}}, {-1.0f, {}}},
         1,
         1,
         figures(1, 0, 0, 0, 0, 0, 0)},
        {"a playback counts nothing", StatisticsMode::Endless, 1, chainOfThree, 1, 0, Statistics()},
        {"a played-back match counts nothing", StatisticsMode::Versus, 1, chainOfThree, 0, 0,
         Statistics()},
    };
    for (const Case& c : cases) {
        Statistics game;
        // A marker that no case expects: it must survive when nothing counts, and must be
        // replaced, not added to, when the game does count.
        game.ballsCleared = 77;
        EXPECT_EQ(c.counts, play(c.mode, c.playback, c.frames, c.ended, &game)) << c.what;
        if (c.counts) {
            EXPECT_TRUE(game == c.expected) << c.what << "\nexpected\n"
                                            << formatStatistics(c.expected) << "got\n"
                                            << formatStatistics(game);
        } else {
            EXPECT_EQ(77, game.ballsCleared) << c.what << ": nothing written";
        }
    }
}

// A game counts once: finishing again, or without a begin, gives nothing,
// and events before a begin are not counted into the next game.
TEST(StatisticsTallyTest, EachGameCountsOnce) {
    StatisticsTally tally;
    Statistics game;
    EXPECT_EQ(0, tally.finish(1, &game)) << "nothing begun";
    PlayEvents events;
    // Nine balls and 30 seconds arrive with no game begun; the figures checked after the next
    // finish must hold neither.
    events.add(matched(9, 4));
    tally.follow(events);
    tally.advance(30.0f);

    tally.begin(StatisticsMode::Endless, 0);
    EXPECT_EQ(1, tally.counting());
    tally.advance(2.0f);
    EXPECT_EQ(1, tally.finish(1, &game));
    EXPECT_EQ(0, game.ballsCleared) << "the match before the begin is not this game's";
    EXPECT_EQ(2, game.secondsPlayed);
    EXPECT_EQ(0, tally.counting());
    EXPECT_EQ(0, tally.finish(0, &game)) << "leaving after the end counts no second game";

    tally.begin(StatisticsMode::Versus, 0);
    tally.advance(1.0f);
    // The result still holds the endless game from before, so a zero there shows that finish
    // replaces the whole record.
    EXPECT_EQ(1, tally.finish(1, &game));
    EXPECT_EQ(1, game.versusMatches);
    EXPECT_EQ(0, game.endlessGames) << "a fresh begin starts from nothing";
    EXPECT_EQ(1, game.secondsPlayed);
}

}  // namespace
