/*
 * Checks a ranked list of best games: which place a new score takes, what a full table drops, and
 * how ties, malformed entries and merging are handled. Adding answers the 1-based rank taken, or 0
 * when nothing was kept. Tests build entries from a score, plus a date where equal scores must be
 * told apart, and read the table back from the top, so one comparison covers order and size
 * together.
 */
#include "game/records/ScoreTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

ScoreEntry game(int score, int date = 20261214) {
    ScoreEntry e;
    e.score = score;
    e.longestChain = 1;
    e.pairsDropped = 10;
    e.date = date;
    return e;
}

std::vector<int> scoresOf(const ScoreTable& table) {
    std::vector<int> scores;
    for (int i = 0; i < table.count(); ++i) {
        scores.push_back(table.entry(i).score);
    }
    return scores;
}

TEST(ScoreTableTest, KeepsTheBestGamesBestFirstAndAnswersTheirRank) {
    ScoreTable table(3);
    EXPECT_EQ(1, table.add(game(50)));
    EXPECT_EQ(1, table.add(game(80)));
    EXPECT_EQ(3, table.add(game(10)));
    EXPECT_EQ(2, table.add(game(60)));  // pushes 10 out
    EXPECT_EQ(0, table.add(game(5)));   // below the last of a full table
    EXPECT_EQ((std::vector<int>{80, 60, 50}), scoresOf(table));
    EXPECT_EQ(80, table.bestScore());
}

TEST(ScoreTableTest, AnEqualScoreRanksBelowTheOneKeptEarlier) {
    ScoreTable table(3);
    table.add(game(70, 20260101));
    EXPECT_EQ(2, table.rankFor(70));
    EXPECT_EQ(2, table.add(game(70, 20261214)));
    EXPECT_EQ(20260101, table.entry(0).date);
    EXPECT_EQ(20261214, table.entry(1).date);
    // Takes the third and last place, so one more equal score would rank fourth and is turned
    // away.
    table.add(game(70, 20270101));
    // A full table of equal scores keeps the earlier ones.
    EXPECT_EQ(0, table.add(game(70, 20280101)));
    EXPECT_EQ(0, table.rankFor(70));
}

TEST(ScoreTableTest, RejectsWhatIsNotAGame) {
    ScoreTable table;
    ScoreEntry bad = game(-1);
    EXPECT_EQ(0, table.add(bad));
    bad = game(10);
    // The score is valid again, so the refusal rests on the negative pair count alone.
    bad.pairsDropped = -3;
    EXPECT_EQ(0, table.add(bad));
    EXPECT_EQ(0, table.count());
    EXPECT_EQ(0, table.bestScore());
}

TEST(ScoreTableTest, MergeKeepsTheBestOfBoth) {
    ScoreTable mine(4), theirs(4);
    for (int s : {10, 30, 50, 70}) {
        mine.add(game(s));
    }
    for (int s : {20, 40, 60, 80}) {
        theirs.add(game(s));
    }
    // Eight scores compete for four places: 80 and 60 come over, 70 and 50 stay, 40 and below fall
    // out.
    mine.merge(theirs);
    EXPECT_EQ((std::vector<int>{80, 70, 60, 50}), scoresOf(mine));
}

TEST(ScoreTableTest, TheDefaultTableHoldsTen) {
    ScoreTable table;
    // Rising scores make each game a new best, so from the eleventh on the lowest drops out: 100
    // to 500 go.
    for (int s = 1; s <= 15; ++s) {
        table.add(game(s * 100));
    }
    ASSERT_EQ(10, table.count());
    EXPECT_EQ(1500, table.entry(0).score);
    EXPECT_EQ(600, table.entry(9).score);
}

}  // namespace
