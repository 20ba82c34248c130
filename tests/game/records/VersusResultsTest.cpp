/*
 * Checks the count of wins and losses at each level, both as text and as a file shared between
 * stores. A recorded match is added to what the file holds at that moment, then the whole tally is
 * written back. Text of the wrong shape is refused outright, and a file holding such text is
 * renamed so that counting can begin again.
 */
#include "game/records/VersusResults.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "core/FileLayer.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/TempDir.h"

namespace {

TEST(VersusResultsTest, ReadsOnlyATallyOfItsOwnShape) {
    // Only level 3 is compared with the table; the round trip below covers the other levels.
    struct Case {
        const char* text;
        int read;
        int wins3, losses3;
    };
    // Each line between header and end gives a level from 1 to 5, its wins and its losses. A level
    // with no line reads as zero, so the first case must replace the marker 42 with 0.
    const Case cases[] = {
        {"trimarble versus 1\nend\n", 1, 0, 0},
        {"trimarble versus 1\n3 2 5\nend\n", 1, 2, 5},
        {"trimarble versus 1\n1 0 1\n3 7 0\n5 1 1\nend\n", 1, 7, 0},
        {"trimarble versus 1\n3 2 5\nend", 1, 2, 5},
        {"trimarble versus 2\n3 2 5\nend\n", 0, 0, 0},
        {"trimarble versus 1\n3 2 5\n", 0, 0, 0},       // cut short
        {"trimarble versus 1\n6 2 5\nend\n", 0, 0, 0},  // no level 6
        {"trimarble versus 1\n0 2 5\nend\n", 0, 0, 0},
        {"trimarble versus 1\n3 -2 5\nend\n", 0, 0, 0},
        {"trimarble versus 1\n3 2\nend\n", 0, 0, 0},
        {"trimarble versus 1\n3 2 5 1\nend\n", 0, 0, 0},
        {"trimarble versus 1\n3 9999999999 5\nend\n", 0, 0, 0},
        {"trimarble versus 1\nend\n3 2 5\n", 0, 0, 0},
        {"", 0, 0, 0},
    };
    for (const Case& c : cases) {
        VersusTally tally;
        tally.wins[3] = 42;
        EXPECT_EQ(c.read, parseVersusTally(c.text, &tally)) << c.text;
        if (c.read) {
            EXPECT_EQ(c.wins3, tally.wins[3]) << c.text;
            EXPECT_EQ(c.losses3, tally.losses[3]) << c.text;
            VersusTally again;
            ASSERT_EQ(1, parseVersusTally(formatVersusTally(tally), &again));
            // Levels count from 1, so the loop starts there and includes Levels itself.
            for (int level = 1; level <= VersusTally::Levels; ++level) {
                EXPECT_EQ(tally.wins[level], again.wins[level]);
                EXPECT_EQ(tally.losses[level], again.losses[level]);
            }
        } else {
            EXPECT_EQ(42, tally.wins[3]) << "a bad text leaves the tally alone";
        }
    }
}

// Each result reads the file again, so two copies of the game count both.
TEST(VersusResultsTest, EachResultIsAddedToWhatTheFileHoldsNow) {
    TempDir dir;
    std::string path = dir.file("trimarble/versus");
    VersusStore first(path, FileLayer::system());
    VersusStore second(path, FileLayer::system());
    EXPECT_EQ(0, first.load());
    second.load();
    first.recordMatch(3, 1);
    // The second argument is 1 for a win and 0 for a loss, so level 3 now stands at one of each.
    second.recordMatch(3, 0);
    first.recordMatch(5, 0);
    EXPECT_EQ("trimarble versus 1\n3 1 1\n5 0 1\nend\n", contents(path));
    EXPECT_EQ(1, first.tally().wins[3]);
    // The first store never recorded this loss; it picked it up from the file when it added the
    // level 5 match.
    EXPECT_EQ(1, first.tally().losses[3]);
    // Levels 0 and 6 lie just outside the range on either side, and must leave the file as it was.
    first.recordMatch(0, 1);
    first.recordMatch(6, 1);
    EXPECT_EQ("trimarble versus 1\n3 1 1\n5 0 1\nend\n", contents(path)) << "no such level";

    VersusStore next(path, FileLayer::system());
    EXPECT_EQ(1, next.load());
    EXPECT_EQ(1, next.tally().losses[5]);
}

TEST(VersusResultsTest, ABadFileIsSetAsideAndCountingStartsAfresh) {
    TempDir dir;
    std::string path = dir.write("versus", "not a tally\n");
    VersusStore store(path, FileLayer::system());
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, store.load());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, said.find("kept as")) << said;
    std::vector<std::string> names = namesIn(dir.path());
    ASSERT_EQ(1u, names.size());
    EXPECT_TRUE(std::regex_match(names[0], std::regex("versus\\.bad-\\d{8}-\\d{6}"))) << names[0];
    EXPECT_EQ("not a tally\n", contents(dir.file(names[0])));
    // Only the level with a result gets a line, and nothing of the bad text comes back.
    store.recordMatch(2, 1);
    EXPECT_EQ("trimarble versus 1\n2 1 0\nend\n", contents(path));
}

}  // namespace
