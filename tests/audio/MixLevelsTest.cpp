/*
 * Checks the separate music and effects levels by what is really mixed as well as by the volumes
 * SDL_mixer reports. A test changes a level or a player, notes how many frames are written so far,
 * and examines half a second of output from a point late enough for the change to have arrived.
 * The effect is a square wave of known height, so any music mixed into it can be told from the
 * samples. The levels are shared by the whole process and therefore have to be put back after each
 * test.
 */
#include "audio/MixLevels.h"

#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "audio/AudioRegistry.h"
#include "audio/SoundEffect_internal.h"
#include "tests/audio/DiskMix.h"
#include "tests/audio/TestSounds.h"
#include "tests/support/TempDir.h"
#include "tests/support/TinyModule.h"

namespace {

// Half a second, 11025 frames.
const long MixWindow = DiskMix::Rate / 2;
// Longer than any test waits.
const int LongFrames = 5 * 22050;
// Small enough to leave room for the music without clipping, and it divides evenly into the 500
// and 250 expected at half and quarter volume.
const int EffectPeak = 1000;

// Music and one looping effect, both under way; the levels go back to full
// when the test ends.
class MixLevelsTest : public ::testing::Test {
protected:
    void SetUp() override {
        DiskMix::use();
        musicPath = dir.write("song.xm", TinyModule().xm());
        effectPath = dir.write("hum.wav", squareWav(LongFrames, EffectPeak));
    }

    // The levels outlive the fixture, so a test that left one at zero would silence the next test
    // in the same process.
    void TearDown() override {
        setMusicLevel(1.0f);
        setEffectsLevel(1.0f);
    }

    // A failed creation is recorded but does not end the test, as gtest's ASSERT macros work only
    // in functions returning void; the caller then gets null.
    Player* playerFor(const std::string& path) {
        Player* player = nullptr;
        EXPECT_EQ(createPlayerFor(path.c_str(), 0, &player), 1) << path;
        return player;
    }

    // Output mixed once every call before mark has surely reached it.
    static std::vector<int16_t> mixAfter(long mark) {
        // With mark at 10000 this reads frames 13072 to 24096: 3072 frames are skipped and 11025
        // are taken.
        return DiskMix::samples(mark + DiskMix::Lag, mark + DiskMix::Lag + MixWindow);
    }
    static long soundingAfter(long mark) {
        return DiskMix::soundingFrames(mark + DiskMix::Lag, mark + DiskMix::Lag + MixWindow);
    }
    static int peakAfter(long mark) {
        return DiskMix::peak(mark + DiskMix::Lag, mark + DiskMix::Lag + MixWindow);
    }

    TempDir dir;
    std::string musicPath;
    std::string effectPath;
};

// Every sample is the effect's square wave alone: nothing of anything else.
// The test sample's last frames, where a looping playing starts again, come
// out a step short of the level.
bool onlyTheEffect(const std::vector<int16_t>& mix, int level) {
    // Without this a wait that ran out would pass, as the loop would have no sample to reject.
    if (mix.empty()) {
        return false;
    }
    for (int16_t s : mix) {
        // Both halves of the square wave count by magnitude. At level 500 the samples may lie from
        // 498 to 502 either side of zero, so silence fails as surely as added music does.
        const int off = (s < 0 ? -s : s) - level;
        if (off < -2 || off > 2) {
            return false;
        }
    }
    return true;
}

}  // namespace

TEST_F(MixLevelsTest, MusicLevelZeroSilencesTheMusicButNotTheEffects) {
    Ref<Player> music(playerFor(musicPath));
    Ref<Player> effect(playerFor(effectPath));
    ASSERT_EQ(music->play(1), 1);
    // The silence checked later means something only if the music sounded before. Half the window,
    // 5512 frames, is enough, since a tune need not sound in every frame.
    ASSERT_GT(soundingAfter(DiskMix::written()), MixWindow / 2) << "the music is heard first";

    setMusicLevel(0.0f);
    EXPECT_FLOAT_EQ(music->getVolume(), 1.0f) << "the player's own volume is kept";
    // A negative volume only asks for the current one.
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0) << "the music under way went silent";
    EXPECT_EQ(Mix_PlayingMusic(), 1) << "silent, not stopped: it keeps its place";

    // Started while the music level is zero, the effect must come out at its full height, which
    // shows that the two levels are independent.
    ASSERT_EQ(effect->play(1), 1);
    EXPECT_TRUE(onlyTheEffect(mixAfter(DiskMix::written()), EffectPeak));

    setMusicLevel(1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    EXPECT_FALSE(onlyTheEffect(mixAfter(DiskMix::written()), EffectPeak)) << "music is back";
}

// The game pauses its music and resumes it (a paused game, a screen change);
// neither may bring back music the player turned off, and turning music back
// on must not undo a pause.
TEST_F(MixLevelsTest, MusicOffAndAPlayersPauseEachKeepTheStreamSilent) {
    Ref<Player> music(playerFor(musicPath));
    setMusicLevel(0.0f);
    ASSERT_EQ(music->play(1), 1);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0) << "started while the music is off";

    ASSERT_EQ(music->pause(), 1);
    ASSERT_EQ(music->resume(), 1);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0) << "a resume while the music is off";

    setMusicLevel(1.0f);
    EXPECT_GT(soundingAfter(DiskMix::written()), MixWindow / 2) << "music on again";

    ASSERT_EQ(music->pause(), 1);
    setMusicLevel(0.0f);
    // The level goes from zero to audible while the player is paused, the step at which a stream
    // might wrongly be started again.
    setMusicLevel(0.5f);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0) << "music on again, but paused";
    ASSERT_EQ(music->resume(), 1);
    EXPECT_GT(soundingAfter(DiskMix::written()), MixWindow / 2) << "resumed";
}

TEST_F(MixLevelsTest, EffectsLevelZeroSilencesTheEffectsButNotTheMusic) {
    Ref<Player> music(playerFor(musicPath));
    Ref<Player> effect(playerFor(effectPath));
    ASSERT_EQ(effect->play(1), 1);
    ASSERT_TRUE(onlyTheEffect(mixAfter(DiskMix::written()), EffectPeak));

    setEffectsLevel(0.0f);
    EXPECT_FLOAT_EQ(effect->getVolume(), 1.0f);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0) << "the playing effect went silent";
    // With channel -1 this is the number of channels playing, so the effect still holds its one
    // channel.
    EXPECT_EQ(Mix_Playing(-1), 1) << "silent, still playing";

    ASSERT_EQ(music->play(1), 1);
    EXPECT_GT(soundingAfter(DiskMix::written()), MixWindow / 2) << "the music is heard";
    // With the music paused, whatever sounds must come from the effect.
    ASSERT_EQ(music->pause(), 1);
    EXPECT_EQ(soundingAfter(DiskMix::written()), 0);

    setEffectsLevel(1.0f);
    EXPECT_TRUE(onlyTheEffect(mixAfter(DiskMix::written()), EffectPeak)) << "effects are back";
}

TEST_F(MixLevelsTest, HalfALevelIsQuieterAndMultipliesThePlayersOwnVolume) {
    Ref<Player> music(playerFor(musicPath));
    ASSERT_EQ(music->play(1), 1);
    int fullMusic = peakAfter(DiskMix::written());
    ASSERT_GT(fullMusic, 1000);
    setMusicLevel(0.5f);
    // Half of SDL_mixer's full volume of 128.
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
    int halfMusic = peakAfter(DiskMix::written());
    EXPECT_GT(halfMusic, 0);
    // The two windows cover different stretches of the tune, so the peaks need not be exactly two
    // to one; three quarters leaves room for that.
    EXPECT_LT(halfMusic, fullMusic * 3 / 4);
    EXPECT_EQ(music->setVolume(0.5f), 1);
    // 128 x 0.5 x 0.5 = 32.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32) << "own volume times level";
    // The exact checks on the effect below need it to be the only sound in the mix.
    ASSERT_EQ(music->pause(), 1);

    Ref<Player> effect(playerFor(effectPath));
    ASSERT_EQ(effect->play(1), 1);
    EXPECT_TRUE(onlyTheEffect(mixAfter(DiskMix::written()), EffectPeak));
    setEffectsLevel(0.5f);
    EXPECT_TRUE(onlyTheEffect(mixAfter(DiskMix::written()), EffectPeak / 2));
    EXPECT_EQ(effect->setVolume(0.5f), 1);
    EXPECT_TRUE(onlyTheEffect(mixAfter(DiskMix::written()), EffectPeak / 4));
    // The player reports its own 0.5, not the 0.25 that results from multiplying in the level.
    EXPECT_FLOAT_EQ(effect->getVolume(), 0.5f);
}

TEST_F(MixLevelsTest, ALevelSetBeforeALoadAppliesToWhatLoadsLater) {
    setEffectsLevel(0.5f);
    setMusicLevel(0.25f);
    SoundEffect* sound = static_cast<SoundEffect*>(acquireResource(effectPath.c_str()));
    ASSERT_NE(sound, nullptr);
    // The level reached the sample at load: 128 x 0.5 = 64, although no player has set a volume.
    EXPECT_EQ(Mix_VolumeChunk(static_cast<Mix_Chunk*>(sound->mixerHandle()), -1), 64);
    Ref<Player> music(playerFor(musicPath));
    // Making the player is enough to apply the level, 128 x 0.25 = 32; nothing has been played
    // yet.
    EXPECT_EQ(Mix_VolumeMusic(-1), 32);
    sound->releaseShared();
}

TEST_F(MixLevelsTest, FreedSamplesAreLeftOutOfLaterLevelChanges) {
    // Several samples loaded and freed in an order that takes each from the
    // front, the middle and the end of the list the levels walk.
    std::string paths[3] = {effectPath, dir.write("a.wav", squareWav(100, 200)),
                            dir.write("b.wav", squareWav(100, 300))};
    SoundEffect* sounds[3];
    for (int i = 0; i < 3; ++i) {
        sounds[i] = static_cast<SoundEffect*>(acquireResource(paths[i].c_str()));
        ASSERT_NE(sounds[i], nullptr);
    }
    // A level is changed after each of the first two frees, so the walk over the samples runs once
    // with two left and once with one.
    sounds[1]->releaseShared();
    setEffectsLevel(0.5f);
    sounds[0]->releaseShared();
    setEffectsLevel(0.25f);
    // The surviving sample still follows the level: 128 x 0.25 = 32.
    EXPECT_EQ(Mix_VolumeChunk(static_cast<Mix_Chunk*>(sounds[2]->mixerHandle()), -1), 32);
    sounds[2]->releaseShared();
    setEffectsLevel(1.0f);
}

TEST(MixLevelValuesTest, LevelsAreClampedToZeroToOne) {
    struct Case {
        float given;
        float kept;
    };
    // NaN compares false with everything, so simple limit checks can let it through; here it has
    // to end as 0, while infinity ends as 1.
    const Case cases[] = {
        {0.5f, 0.5f},
        {0.0f, 0.0f},
        {1.0f, 1.0f},
        {-0.1f, 0.0f},
        {2.0f, 1.0f},
        {std::numeric_limits<float>::infinity(), 1.0f},
        {std::numeric_limits<float>::quiet_NaN(), 0.0f},
    };
    for (const Case& c : cases) {
        setMusicLevel(c.given);
        setEffectsLevel(c.given);
        EXPECT_FLOAT_EQ(musicLevel(), c.kept) << c.given;
        EXPECT_FLOAT_EQ(effectsLevel(), c.kept) << c.given;
    }
    // This test has no fixture to restore the levels, and the last case leaves both at zero.
    setMusicLevel(1.0f);
    setEffectsLevel(1.0f);
}
