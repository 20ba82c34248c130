/*
 * Checks the lifetime figures from text to disk: parsing and formatting, adding one game to a
 * total, and the store that keeps the total in a file. Recording a game reads the file, adds the
 * game and saves, which is what lets two stores share one path. The later tests cover a file that
 * can't be used, which is moved aside under a new name, and a path that can't be a file at all,
 * where the figures live in memory only.
 */
#include "game/records/Statistics.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <regex>
#include <string>
#include <vector>

#include "core/FileLayer.h"
#include "game/records/StatisticsStore.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/TempDir.h"

namespace {

// The lines stand in the order formatStatistics writes them, because one test compares its output
// with this text byte for byte.
const char* const Full =
    "trimarble statistics 1\nendless 12\ntimeattack 3\nversus 2\npuzzles 5\nseconds 3600\n"
    "balls 1234\nchain 5\nlongest 420\nend\n";

// One finished endless game, whose length is both its total time and its longest game.
Statistics someGame(long long balls, long long chain, long long seconds) {
    Statistics game;
    game.endlessGames = 1;
    game.ballsCleared = balls;
    game.bestChain = chain;
    game.secondsPlayed = game.longestGame = seconds;
    return game;
}

TEST(StatisticsTest, ReadsOnlyTextsOfItsOwnShape) {
    // read is the parser's answer, 1 or 0; balls is compared only when it is 1.
    struct Case {
        const char* what;
        std::string text;
        int read;
        long long balls;
    };
    // Figures may come in any order, and a missing one reads as zero, but each name may appear
    // only once, with one space and plain digits after it. The end line must be there and be the
    // last. The limit lies between 999999999, which is accepted, and 1000000000, which is not.
    const Case cases[] = {
        {"every figure", Full, 1, 1234},
        {"none", "trimarble statistics 1\nend\n", 1, 0},
        {"any order, some missing", "trimarble statistics 1\nchain 4\nballs 9\nend\n", 1, 9},
        {"no newline after end", "trimarble statistics 1\nballs 9\nend", 1, 9},
        {"the largest count", "trimarble statistics 1\nballs 999999999\nend\n", 1, 999999999},
        {"empty", "", 0, 0},
        {"another version", "trimarble statistics 2\nballs 9\nend\n", 0, 0},
        {"cut short", "trimarble statistics 1\nballs 9\n", 0, 0},
        {"a name twice", "trimarble statistics 1\nballs 9\nballs 9\nend\n", 0, 0},
        {"a name not known", "trimarble statistics 1\nwins 9\nend\n", 0, 0},
        {"no number", "trimarble statistics 1\nballs\nend\n", 0, 0},
        {"an empty number", "trimarble statistics 1\nballs \nend\n", 0, 0},
        {"a sign", "trimarble statistics 1\nballs -9\nend\n", 0, 0},
        {"two spaces", "trimarble statistics 1\nballs  9\nend\n", 0, 0},
        {"two numbers", "trimarble statistics 1\nballs 9 9\nend\n", 0, 0},
        {"too large", "trimarble statistics 1\nballs 1000000000\nend\n", 0, 0},
        {"not a number", "trimarble statistics 1\nballs 0x10\nend\n", 0, 0},
        {"after end", "trimarble statistics 1\nend\nballs 9\n", 0, 0},
        {"a blank line", "trimarble statistics 1\n\nend\n", 0, 0},
        {"carriage returns", "trimarble statistics 1\r\nballs 9\r\nend\r\n", 0, 0},
    };
    for (const Case& c : cases) {
        Statistics read;
        // A marker to show both outcomes: a refused text must leave it, and an accepted one must
        // replace it, even the text with no balls line, which gives 0.
        read.ballsCleared = 42;
        EXPECT_EQ(c.read, parseStatistics(c.text, &read)) << c.what;
        if (!c.read) {
            EXPECT_EQ(42, read.ballsCleared) << c.what << ": a bad text leaves it alone";
            continue;
        }
        EXPECT_EQ(c.balls, read.ballsCleared) << c.what;
        Statistics again;
        // Writing and reading again must give an equal record, which also covers figures the table
        // has no column for, such as the chain of 4.
        ASSERT_EQ(1, parseStatistics(formatStatistics(read), &again)) << c.what;
        EXPECT_TRUE(again == read) << c.what << "\n" << formatStatistics(read);
    }
}

TEST(StatisticsTest, EveryFigureHasItsLineInOrder) {
    Statistics read;
    ASSERT_EQ(1, parseStatistics(Full, &read));
    EXPECT_EQ(12, read.endlessGames);
    EXPECT_EQ(3, read.timeAttackGames);
    EXPECT_EQ(2, read.versusMatches);
    EXPECT_EQ(5, read.puzzlesAttempted);
    EXPECT_EQ(3600, read.secondsPlayed);
    EXPECT_EQ(5, read.bestChain);
    EXPECT_EQ(420, read.longestGame);
    // Comparing the whole text also checks the balls figure and the order of the lines.
    EXPECT_EQ(Full, formatStatistics(read));
}

// Counts add up, to the largest a file holds; bests keep the larger.
TEST(StatisticsTest, AddingSumsCountsAndKeepsTheBest) {
    // The two bests come from different games, the chain of 4 from the first and the 250 seconds
    // from the second, so each must be compared by itself. Counts and seconds add up: 30 + 12 = 42
    // and 100 + 250 = 350.
    Statistics total = someGame(30, 4, 100);
    total.add(someGame(12, 2, 250));
    EXPECT_EQ(2, total.endlessGames);
    EXPECT_EQ(42, total.ballsCleared);
    EXPECT_EQ(350, total.secondsPlayed);
    EXPECT_EQ(4, total.bestChain);
    EXPECT_EQ(250, total.longestGame);
    // One below the limit, so adding 12 would pass it; the sum must stop at MaxCount.
    total.ballsCleared = Statistics::MaxCount - 1;
    total.add(someGame(12, 2, 250));
    EXPECT_EQ(Statistics::MaxCount, total.ballsCleared);
    Statistics again;
    // A total at the limit must still parse, or the saved file would be refused at the next load.
    EXPECT_EQ(1, parseStatistics(formatStatistics(total), &again));
}

// Each game reads the file again, so two copies of the game count both.
TEST(StatisticsTest, TwoStoresAddIntoOneFile) {
    TempDir dir;
    const std::string path = dir.file("trimarble/statistics");
    StatisticsStore first(path, FileLayer::system());
    StatisticsStore second(path, FileLayer::system());
    EXPECT_EQ(0, first.load());
    EXPECT_EQ(0, second.load());
    // The stores take turns, so one that added to its own old copy would lose the other's game.
    // Balls give 30 + 12 + 3 = 45 and seconds 100 + 50 + 20 = 170; the best chain comes from the
    // second store, the longest game from the first.
    first.recordGame(someGame(30, 4, 100));
    second.recordGame(someGame(12, 6, 50));
    first.recordGame(someGame(3, 1, 20));

    Statistics saved;
    ASSERT_EQ(1, parseStatistics(contents(path), &saved)) << contents(path);
    EXPECT_EQ(3, saved.endlessGames);
    EXPECT_EQ(45, saved.ballsCleared);
    EXPECT_EQ(170, saved.secondsPlayed);
    EXPECT_EQ(6, saved.bestChain);
    EXPECT_EQ(100, saved.longestGame);
    EXPECT_TRUE(first.statistics() == saved) << "the last to save shows both";
    // The second store last read the file after one game and added its own, so it shows 2 until it
    // reads again.
    EXPECT_EQ(2, second.statistics().endlessGames) << "the other shows what it last read";

    StatisticsStore next(path, FileLayer::system());
    EXPECT_EQ(1, next.load());
    EXPECT_TRUE(next.statistics() == saved);
}

TEST(StatisticsTest, ABadOrOversizedFileIsSetAsideWithOneLine) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    // In the oversized case the filler alone is MaxBytes long, so the header and end line take the
    // file past the limit.
    const Case cases[] = {
        {"not statistics", "not statistics\n"},
        {"a bad line", "trimarble statistics 1\nballs many\nend\n"},
        {"oversized",
         "trimarble statistics 1\n" + std::string(StatisticsStore::MaxBytes, '#') + "\nend\n"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const std::string path = dir.write("statistics", c.bytes);
        StatisticsStore store(path, FileLayer::system());
        testing::internal::CaptureStderr();
        EXPECT_EQ(0, store.load()) << c.what;
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, said.find("kept as")) << said;
        // One newline means one line of message, however the file was bad.
        EXPECT_EQ(1, std::count(said.begin(), said.end(), '\n')) << said;
        const std::vector<std::string> names = namesIn(dir.path());
        // A single name in the folder shows that the file was renamed, not copied, and that load
        // wrote no new one in its place.
        ASSERT_EQ(1u, names.size()) << c.what;
        EXPECT_TRUE(std::regex_match(names[0], std::regex("statistics\\.bad-\\d{8}-\\d{6}")))
            << names[0];
        EXPECT_EQ(c.bytes, contents(dir.file(names[0]))) << c.what;
        EXPECT_TRUE(store.statistics() == Statistics()) << c.what;

        // The old path is free again, so this game starts a new file from zero instead of adding
        // to the bad one.
        store.recordGame(someGame(7, 2, 60));
        Statistics saved;
        ASSERT_EQ(1, parseStatistics(contents(path), &saved)) << c.what;
        EXPECT_EQ(1, saved.endlessGames) << c.what << ": counting starts afresh";
        EXPECT_EQ(7, saved.ballsCleared) << c.what;
    }
}

// A folder where the file should be is never opened nor set aside: the
// counts hold for the run.
TEST(StatisticsTest, AFolderInThePlaceOfTheFileKeepsCountsForTheRun) {
    TempDir dir;
    const std::string path = dir.file("statistics");
    // A folder at the file's own path makes both reading and saving impossible.
    ASSERT_EQ(0, mkdir(path.c_str(), 0700));
    StatisticsStore store(path, FileLayer::system());
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, store.load());
    store.recordGame(someGame(7, 2, 60));
    // The second game must add to the first in memory, 7 + 5 = 12 balls, though neither could be
    // saved.
    store.recordGame(someGame(5, 3, 10));
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, said.find("statistics")) << said;
    EXPECT_EQ(2, store.statistics().endlessGames);
    EXPECT_EQ(12, store.statistics().ballsCleared);
    // The folder keeps its name and has no renamed neighbour.
    EXPECT_EQ(std::vector<std::string>{"statistics"}, namesIn(dir.path()));
}

}  // namespace
