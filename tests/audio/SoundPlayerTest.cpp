/*
 * Plays square waves of known length and level through SDL_mixer's channels and counts the frames
 * and peaks that reach the output. Because no sample of the wave is zero, the counts can be exact
 * where the music tests need a margin. The tests follow a player from play, which takes a channel,
 * through pause and resume, which act on that channel number, to the release that frees the sample
 * and halts it.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioRegistry.h"
#include "audio/SoundEffect_internal.h"
#include "audio/SoundPlayer_internal.h"
#include "tests/audio/DiskMix.h"
#include "tests/audio/TestSounds.h"
#include "tests/support/TempDir.h"

namespace {

const long MixWindow = DiskMix::Rate / 2;
// A tenth of a second.
const int ShortFrames = 2205;
// Five seconds: longer than any test waits.
const int LongFrames = 5 * 22050;

class SoundPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        DiskMix::use();
        // The exact counts in the tests need one output frame for each frame of these files, so
        // their rate and the output's have to agree.
        shortPath = dir.write("pin.wav", squareWav(ShortFrames, 3000));
        longPath = dir.write("long.wav", squareWav(LongFrames, 1000));
    }

    SoundPlayer* playerFor(const std::string& path) {
        Player* player = nullptr;
        EXPECT_EQ(createPlayerFor(path.c_str(), 0, &player), 1) << path;
        // The downcast is unchecked and holds only for paths that give a sound, such as .wav
        // files.
        return static_cast<SoundPlayer*>(player);
    }

    static long soundingAfter(long mark) {
        return DiskMix::soundingFrames(mark + DiskMix::Lag, mark + DiskMix::Lag + MixWindow);
    }
    static int peakAfter(long mark) {
        return DiskMix::peak(mark + DiskMix::Lag, mark + DiskMix::Lag + MixWindow);
    }

    TempDir dir;
    std::string shortPath;
    std::string longPath;
};

}  // namespace

TEST_F(SoundPlayerTest, PlayZeroIsHeardOnceInFull) {
    Ref<SoundPlayer> player(playerFor(shortPath));
    ASSERT_TRUE(player);
    long mark = DiskMix::written();
    EXPECT_EQ(player->play(0), 1);
    EXPECT_GE(player->getChannel(), 0);
    // Everything mixed after the call lies past mark; a second covers it all.
    EXPECT_EQ(DiskMix::soundingFrames(mark, mark + DiskMix::Rate), ShortFrames);
    EXPECT_EQ(DiskMix::peak(mark, mark + DiskMix::Rate), 3000);
}

TEST_F(SoundPlayerTest, PlayOneRepeatsWithoutEnd) {
    Ref<SoundPlayer> player(playerFor(shortPath));
    long mark = DiskMix::written();
    EXPECT_EQ(player->play(1), 1);
    EXPECT_EQ(player->getLoop(), 1);
    // Four sample lengths on, a single playing would be over. A full window of sounding frames
    // then also shows that the repeats join without a silent frame between them.
    long later = mark + 4 * ShortFrames;
    EXPECT_EQ(DiskMix::soundingFrames(later, later + MixWindow), MixWindow);
    EXPECT_EQ(player->play(2), 1) << "another mode keeps repeating";
    EXPECT_EQ(player->getLoop(), 1);
}

TEST_F(SoundPlayerTest, NineAtOnceLeaveTheNinthWithoutAChannel) {
    Ref<SoundPlayer> players[9];
    for (Ref<SoundPlayer>& player : players) {
        player.reset(playerFor(longPath));
    }
    long mark = DiskMix::written();
    // Marks the channels handed out so far. The range is asserted before the index is used, since
    // a channel of -1 would reach outside the array.
    bool taken[8] = {};
    for (int i = 0; i < 8; ++i) {
        ASSERT_EQ(players[i]->play(0), 1);
        int channel = players[i]->getChannel();
        ASSERT_GE(channel, 0);
        ASSERT_LT(channel, 8);
        EXPECT_FALSE(taken[channel]) << "channel " << channel << " given twice";
        taken[channel] = true;
    }
    // play answers 1 even when all eight channels are busy; only getChannel tells that nothing was
    // started.
    EXPECT_EQ(players[8]->play(0), 1) << "a skipped sound is no failure";
    EXPECT_EQ(players[8]->getChannel(), -1);
    EXPECT_EQ(players[8]->pause(), 0) << "nothing to pause without a channel";

    // The samples are in step (their period divides the mixer's buffer), so
    // eight of them add up to exactly eight times the level, not nine.
    EXPECT_EQ(peakAfter(mark), 8 * 1000);
}

TEST_F(SoundPlayerTest, VolumeBelongsToTheSampleAndReachesPlayingsUnderWay) {
    AudioResource* sound = acquireResource(longPath.c_str());
    ASSERT_NE(sound, nullptr);
    Player* setter = nullptr;
    Player* other = nullptr;
    ASSERT_EQ(sound->createPlayer(0, &setter), 1);
    ASSERT_EQ(sound->createPlayer(0, &other), 1);
    Mix_Chunk* chunk = static_cast<Mix_Chunk*>(static_cast<SoundEffect*>(sound)->mixerHandle());

    ASSERT_EQ(other->play(1), 1);
    EXPECT_EQ(peakAfter(DiskMix::written()), 1000);

    EXPECT_EQ(setter->setVolume(0.5f), 1);
    EXPECT_EQ(Mix_VolumeChunk(chunk, -1), 64);
    // The level is scaled by 64 / 128, so 1000 becomes 500 although other, not setter, started the
    // playing.
    EXPECT_EQ(peakAfter(DiskMix::written()), 500);
    EXPECT_FLOAT_EQ(setter->getVolume(), 0.5f);
    // getVolume is therefore what this player was last given, not the level now heard from the
    // shared sample.
    EXPECT_FLOAT_EQ(other->getVolume(), 1.0f) << "each player keeps its own value";

    setter->release();
    other->release();
    sound->releaseShared();
}

TEST_F(SoundPlayerTest, PauseAndResumeActOnTheChannelOfTheLastPlay) {
    Ref<SoundPlayer> player(playerFor(longPath));
    // Before the first play there is no channel to act on, so all three answer 0.
    EXPECT_EQ(player->pause(), 0);
    EXPECT_EQ(player->stop(), 0);
    EXPECT_EQ(player->resume(), 0);

    ASSERT_EQ(player->play(0), 1);
    EXPECT_GT(soundingAfter(DiskMix::written()), 0);
    EXPECT_EQ(player->pause(), 1);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0);
    EXPECT_EQ(player->resume(), 1);
    // A full window needs the sample to be still running: the time heard so far has to stay well
    // within its five seconds.
    EXPECT_EQ(soundingAfter(DiskMix::written()), MixWindow);
    EXPECT_EQ(player->stop(), 1);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0);
}

TEST_F(SoundPlayerTest, PauseReachesWhateverNowPlaysOnTheOldChannel) {
    Ref<SoundPlayer> first(playerFor(shortPath));
    Ref<SoundPlayer> second(playerFor(longPath));
    ASSERT_EQ(first->play(0), 1);
    int channel = first->getChannel();
    // Wait until the short sample has ended and freed its channel.
    long mark = DiskMix::written();
    ASSERT_TRUE(DiskMix::waitFor(mark + ShortFrames + DiskMix::Lag));
    // The steps below rely on a free channel; were it still busy, second would get another one.
    ASSERT_EQ(Mix_Playing(channel), 0);

    ASSERT_EQ(second->play(0), 1);
    ASSERT_EQ(second->getChannel(), channel) << "the first free channel again";
    // first keeps its channel number after its sample has ended, so its pause silences the sound
    // second has just started there.
    EXPECT_EQ(first->pause(), 1);
    EXPECT_EQ(Mix_Paused(channel), 1);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0);
}

TEST_F(SoundPlayerTest, FreeingTheSampleStopsItsPlayings) {
    // A plain pointer and not a Ref, because the release has to happen in the middle of the test.
    SoundPlayer* player = playerFor(longPath);
    ASSERT_EQ(player->play(1), 1);
    // Read now, as the player must not be used after its release.
    int channel = player->getChannel();
    EXPECT_EQ(Mix_Playing(channel), 1);
    // The player holds the only reference to its SoundEffect.
    player->release();
    // Freeing a chunk makes SDL_mixer halt the channels that play it, even one that repeats
    // without end.
    EXPECT_EQ(Mix_Playing(channel), 0);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0);
}

TEST_F(SoundPlayerTest, OnlyKindZeroMakesAPlayerAndTheRawBufferIsEmpty) {
    // Made directly and not through acquireResource, so it ends with release and not with
    // releaseShared.
    SoundEffect* sound = new SoundEffect(shortPath.c_str());
    ASSERT_NE(sound->mixerHandle(), nullptr);
    EXPECT_STREQ(sound->getName(), shortPath.c_str());
    Player* untouched = reinterpret_cast<Player*>(0x1);
    EXPECT_EQ(sound->createPlayer(1, &untouched), 0);
    EXPECT_EQ(untouched, reinterpret_cast<Player*>(0x1));
    char bytes[4] = {1, 2, 3, 4};
    // The answer 0 means no bytes were copied, and the first byte of the buffer keeps its value.
    EXPECT_EQ(sound->read(bytes, 4), 0);
    EXPECT_EQ(bytes[0], 1);
    EXPECT_EQ(sound->probe(0, 0, 0), 1);
    sound->release();
}
