// The scores fuzzer's checks over its seed files, and over every way each can
// be cut short, so every build runs them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/game/fuzz/ScoresRoundTrip.h"

namespace {

TEST(ScoresRoundTripTest, EverySeedAndEachOfItsBeginningsReadsBackAsItWasRead) {
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TRIMARBLE_SCORES_SEEDS)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        std::string seed = bytes.str();
        for (size_t length = 0; length <= seed.size(); ++length) {
            EXPECT_EQ("", scoresRoundTripFault(seed.substr(0, length)))
                << entry.path().filename() << " cut at " << length;
        }
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

}  // namespace
