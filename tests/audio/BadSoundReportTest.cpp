#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "audio/AudioDevice_internal.h"
#include "audio/AudioRegistry.h"
#include "audio/Player.h"
#include "tests/audio/DiskMix.h"
#include "tests/audio/TestSounds.h"
#include "tests/support/TempDir.h"
#include "tests/support/TextLines.h"
#include "tests/support/TinyModule.h"

// A sound or a piece of music that cannot be loaded gives a player that plays
// nothing, and the player reads why on standard error: one line per file,
// however many players are made for it.

namespace {

// Everything written to standard error while two players are made for path,
// as the game makes one per use of a sound. Whether both can play goes to
// *playable.
std::string stderrOfTwoPlayers(const std::string& path, bool* playable) {
    testing::internal::CaptureStderr();
    Player* first = nullptr;
    Player* second = nullptr;
    createPlayerFor(path.c_str(), 0, &first);
    createPlayerFor(path.c_str(), 0, &second);
    std::string written = testing::internal::GetCapturedStderr();
    *playable = first && second && first->play(0) && second->play(0);
    for (Player* player : {first, second}) {
        if (player) {
            player->pause();
            player->release();
        }
    }
    return written;
}

class BadSoundReportTest : public ::testing::Test {
protected:
    // Opens the mixer first: the disk driver announces itself on standard
    // error as it opens.
    void SetUp() override {
        DiskMix::use();
        (new AudioDevice())->release();
    }

    TempDir dir;
};

}  // namespace

TEST_F(BadSoundReportTest, EachBadFileIsReportedOnceWithItsPathAndReason) {
    std::string wav = squareWav(2205, 2000);
    std::string xm = TinyModule().xm();
    struct BadFile {
        const char* name;
        bool exists;
        std::string bytes;
        const char* reason;  // a part of SDL_mixer's or the system's words
    };
    const BadFile cases[] = {
        {"missing.wav", false, "", "No such file or directory"},
        {"missing.xm", false, "", "No such file or directory"},
        {"noise.wav", true, std::string(300, '\x5a'), ""},
        {"cut.wav", true, wav.substr(0, 30), ""},
        {"noise.xm", true, std::string(300, '\x5a'), ""},
        {"cut.it", true, TinyModule().it().substr(0, 40), ""},
    };
    for (const BadFile& c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = c.exists ? dir.write(c.name, c.bytes) : dir.file(c.name);
        bool playable = true;
        std::vector<std::string> lines = linesOf(stderrOfTwoPlayers(path, &playable));
        EXPECT_FALSE(playable);
        ASSERT_EQ(lines.size(), 1u) << "one line for the file, not one a player:\n"
                                    << ::testing::PrintToString(lines);
        const std::string start = "trimarble: cannot load " + path + ": ";
        ASSERT_EQ(lines[0].compare(0, start.size(), start), 0) << lines[0];
        std::string reason = lines[0].substr(start.size());
        EXPECT_FALSE(reason.empty());
        EXPECT_NE(reason.find(c.reason), std::string::npos) << reason;

        bool again = true;
        EXPECT_EQ(stderrOfTwoPlayers(path, &again), "") << "asked for again later";
        EXPECT_FALSE(again);
    }
}

TEST_F(BadSoundReportTest, GoodFilesSayNothing) {
    const std::string paths[] = {
        dir.write("pin.wav", squareWav(2205, 2000)),
        dir.write("bgm.xm", TinyModule().xm()),
        dir.write("title.it", TinyModule().it()),
    };
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        bool playable = false;
        EXPECT_EQ(stderrOfTwoPlayers(path, &playable), "");
        EXPECT_TRUE(playable);
    }
}
