/*
 * Plays small tracker modules through SDL_mixer and judges the players by the sound that comes out
 * as well as by their return values. The fixture writes the modules to a temporary directory and
 * playerFor turns a path into a player. A test takes DiskMix::written() as a mark, then measures
 * the frames beyond it with soundingAfter or peakAfter. SDL_mixer has a single music stream, so
 * the tests also cover how players share its playing, paused and volume state.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/AudioRegistry.h"
#include "audio/MusicPlayer_internal.h"
#include "audio/Music_internal.h"
#include "tests/audio/DiskMix.h"
#include "tests/support/TempDir.h"
#include "tests/support/TinyModule.h"

namespace {

// Half a second of output.
const long MixWindow = DiskMix::Rate / 2;

class MusicPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DiskMix::use();
        TinyModule song;
        xmPath = dir.write("song.xm", song.xm());
        itPath = dir.write("song.it", song.it());
        TinyModule brief;
        // A tracker tick lasts 2.5 / tempo seconds, here 0.01, and speed is the number of ticks in
        // a row, so a row takes 0.03 seconds and the song is soon over.
        brief.speed = 3;
        brief.tempo = 250;
        briefFrames = static_cast<long>(brief.seconds() * DiskMix::Rate);
        briefPath = dir.write("brief.xm", brief.xm());
        // There is no module header in these bytes, so the load fails although the suffix is that
        // of a module.
        badPath = dir.write("bad.xm", std::string(1024, 'x'));
    }

    // A player of path; the test owns its reference.
    MusicPlayer* playerFor(const std::string& path) {
        Player* player = nullptr;
        EXPECT_EQ(createPlayerFor(path.c_str(), 0, &player), 1) << path;
        // The downcast is unchecked: path has to name music, as a .wav gives another kind of
        // player.
        return static_cast<MusicPlayer*>(player);
    }

    // Non-silent frames in a window that begins once the last call has
    // surely reached the output.
    static long soundingAfter(long mark) {
        return DiskMix::soundingFrames(mark + DiskMix::Lag, mark + DiskMix::Lag + MixWindow);
    }
    static int peakAfter(long mark) {
        return DiskMix::peak(mark + DiskMix::Lag, mark + DiskMix::Lag + MixWindow);
    }

    TempDir dir;
    std::string xmPath;
    std::string itPath;
    std::string briefPath;
    long briefFrames = 0;
    std::string badPath;
};

}  // namespace

TEST_F(MusicPlayerTest, ModulesPlayAudibly) {
    for (const std::string& path : {xmPath, itPath}) {
        Ref<MusicPlayer> player(playerFor(path));
        ASSERT_TRUE(player);
        long mark = DiskMix::written();
        EXPECT_EQ(player->play(1), 1) << path;
        // Half the window is enough, because a module's wave may pass through zero without the
        // music having stopped.
        EXPECT_GT(soundingAfter(mark), MixWindow / 2) << path;
        EXPECT_GT(peakAfter(mark), 1000) << path;
    }
}

TEST_F(MusicPlayerTest, PauseSilencesAndResumeBringsItBack) {
    Ref<MusicPlayer> player(playerFor(xmPath));
    ASSERT_EQ(player->play(1), 1);
    EXPECT_GT(soundingAfter(DiskMix::written()), MixWindow / 2);

    EXPECT_EQ(player->pause(), 1);
    // Each measurement takes a fresh mark; an old one would still cover frames from before the
    // last call.
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0);

    EXPECT_EQ(player->resume(), 1);
    EXPECT_GT(soundingAfter(DiskMix::written()), MixWindow / 2);

    EXPECT_EQ(player->stop(), 1);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0) << "stop pauses too";
    EXPECT_EQ(player->resume(), 1);
    EXPECT_GT(soundingAfter(DiskMix::written()), MixWindow / 2) << "and can be resumed";
}

// The module player under the mixer scales music linearly up to half volume
// and lifts full volume by an amount that depends on the song's channels, so
// halving is checked where the scale is linear; full volume is merely louder.
TEST_F(MusicPlayerTest, HalvingTheVolumeHalvesTheLevel) {
    Ref<MusicPlayer> player(playerFor(xmPath));
    ASSERT_EQ(player->play(1), 1);
    int full = peakAfter(DiskMix::written());

    EXPECT_EQ(player->setVolume(0.5f), 1);
    // Passing -1 only reads the volume: 0.5 of the mixer's 128 is 64.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    int half = peakAfter(DiskMix::written());
    ASSERT_GT(half, 1000);
    EXPECT_LT(half, full);

    player->setVolume(0.25f);
    int quarter = peakAfter(DiskMix::written());
    // The allowance is 2% plus one for integer rounding: a half level of 2000 asks for 1000, give
    // or take 41.
    EXPECT_NEAR(quarter, half / 2, half / 50 + 1);

    player->setVolume(0.125f);
    EXPECT_NEAR(peakAfter(DiskMix::written()), quarter / 2, quarter / 50 + 1);

    player->setVolume(0.0f);
    EXPECT_EQ(peakAfter(DiskMix::written()), 0);
}

TEST_F(MusicPlayerTest, LoopModeDecidesWhetherTheSongGoesOnPastItsEnd) {
    struct LoopCase {
        std::vector<int> modes;
        int loops;
    };
    // Mode 0 turns looping off and 1 turns it on, while 2 and 7 leave it as it was: 2 alone stays
    // at the initial 0, 1 then 2 stays at 1, and 0 then 7 stays at 0.
    const LoopCase cases[] = {
        {{0}, 0}, {{1}, 1}, {{2}, 0}, {{1, 2}, 1}, {{1, 0}, 0}, {{0, 7}, 0},
    };
    for (const LoopCase& c : cases) {
        std::string modes;
        for (int mode : c.modes) {
            modes += std::to_string(mode) + " ";
        }
        Ref<MusicPlayer> player(playerFor(briefPath));
        long mark = DiskMix::written();
        for (int mode : c.modes) {
            EXPECT_EQ(player->play(mode), 1) << modes;
        }
        EXPECT_EQ(player->getLoop(), c.loops) << modes;
        // Well past the end of the song (the player rings on a little).
        long later = mark + 3 * briefFrames;
        // At three song lengths a single playing is over, while a looping one is in a later pass.
        long sounding = DiskMix::soundingFrames(later, later + MixWindow);
        if (c.loops) {
            EXPECT_GT(sounding, MixWindow / 2) << modes;
            EXPECT_EQ(Mix_PlayingMusic(), 1) << modes;
        } else {
            EXPECT_EQ(sounding, 0) << modes;
            EXPECT_EQ(Mix_PlayingMusic(), 0) << modes;
        }
    }
}

TEST_F(MusicPlayerTest, MusicThatFailedToLoadPlaysNothingAndLeavesOtherMusicAlone) {
    Ref<MusicPlayer> good(playerFor(xmPath));
    Ref<MusicPlayer> bad(playerFor(badPath));
    ASSERT_TRUE(bad);
    ASSERT_EQ(good->play(1), 1);

    // Both modes fail without touching the shared stream: good's music is neither halted nor
    // paused.
    EXPECT_EQ(bad->play(0), 0);
    EXPECT_EQ(bad->play(1), 0);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_GT(soundingAfter(DiskMix::written()), MixWindow / 2);
}

TEST_F(MusicPlayerTest, AnyPlayerPausesTheOneMusicStream) {
    Ref<MusicPlayer> first(playerFor(xmPath));
    Ref<MusicPlayer> second(playerFor(itPath));
    ASSERT_EQ(first->play(1), 1);
    // second has played nothing yet, but pausing acts on the mixer's stream and not on a player's
    // own music.
    EXPECT_EQ(second->pause(), 1);
    EXPECT_EQ(Mix_PausedMusic(), 1);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0);

    // Playing replaces the paused music and is heard at once.
    EXPECT_EQ(second->play(1), 1);
    EXPECT_EQ(Mix_PausedMusic(), 0);
    EXPECT_GT(soundingAfter(DiskMix::written()), MixWindow / 2);
}

TEST_F(MusicPlayerTest, MusicPlaysOnAfterItsPlayerUntilTheMusicIsFreed) {
    // This reference is the test's own and keeps the music loaded once the player is gone.
    AudioResource* music = acquireResource(xmPath.c_str());
    ASSERT_NE(music, nullptr);
    Player* player = nullptr;
    ASSERT_EQ(music->createPlayer(0, &player), 1);
    ASSERT_EQ(player->play(1), 1);

    player->release();
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_GT(soundingAfter(DiskMix::written()), MixWindow / 2);

    // The last reference goes here, and freeing music that is playing also halts it.
    music->releaseShared();
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0);
}

TEST_F(MusicPlayerTest, OnlyKindZeroMakesAPlayer) {
    Music music(xmPath.c_str());
    ASSERT_NE(music.mixerHandle(), nullptr);
    EXPECT_STREQ(music.getName(), xmPath.c_str());
    // A marker address that is never dereferenced: finding it unchanged shows that a refused kind
    // does not write to the out parameter.
    Player* untouched = reinterpret_cast<Player*>(0x1);
    EXPECT_EQ(music.createPlayer(1, &untouched), 0);
    EXPECT_EQ(music.createPlayer(-1, &untouched), 0);
    EXPECT_EQ(untouched, reinterpret_cast<Player*>(0x1));
}

TEST_F(MusicPlayerTest, ReloadingReplacesTheModuleAndAFailedLoadKeepsTheName) {
    Music music(xmPath.c_str());
    music.load(itPath.c_str());
    EXPECT_NE(music.mixerHandle(), nullptr);
    EXPECT_STREQ(music.getName(), itPath.c_str());
    // The old module is gone but its name stays, so only mixerHandle tells whether something is
    // loaded.
    music.load(badPath.c_str());
    EXPECT_EQ(music.mixerHandle(), nullptr);
    EXPECT_STREQ(music.getName(), itPath.c_str());
}
