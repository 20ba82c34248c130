/*
 * Sets the same table of volumes on a music player and on a sound player and compares two results
 * for each: the value the player keeps and the level SDL_mixer reports. Two more tests use files
 * that do not load, where the two kinds differ: music volume belongs to the mixer's one stream and
 * is still set, while sound volume belongs to a sample and has nowhere to go.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "audio/AudioRegistry.h"
#include "audio/SoundEffect_internal.h"
#include "audio/SoundPlayer_internal.h"
#include "tests/audio/DiskMix.h"
#include "tests/audio/TestSounds.h"
#include "tests/support/TempDir.h"
#include "tests/support/TinyModule.h"

namespace {

// given goes into setVolume, kept must come back from getVolume, and mixer is the level on
// SDL_mixer's scale of 0 to 128. For 0.999 the product is 127.872, so mixer is 127; 0.0078 gives
// 0.9984, so the player keeps a volume above zero while the mixer's level is 0.
struct VolumeCase {
    float given;
    float kept;
    int mixer;
};

// Clamped to 0..1, a value that is not a number is 0, and the mixer's level
// is the product with 128 truncated toward zero.
const VolumeCase VolumeCases[] = {
    {1.0f, 1.0f, 128},
    {0.5f, 0.5f, 64},
    {0.999f, 0.999f, 127},
    {0.0078f, 0.0078f, 0},
    {0.25f, 0.25f, 32},
    {0.0f, 0.0f, 0},
    {-0.5f, 0.0f, 0},
    {3.0f, 1.0f, 128},
    {std::numeric_limits<float>::infinity(), 1.0f, 128},
    {-std::numeric_limits<float>::infinity(), 0.0f, 0},
    {std::numeric_limits<float>::quiet_NaN(), 0.0f, 0},
};

class PlayerVolumeTest : public ::testing::Test {
protected:
    void SetUp() override { DiskMix::use(); }

    Player* playerFor(const std::string& path) {
        Player* player = nullptr;
        EXPECT_EQ(createPlayerFor(path.c_str(), 0, &player), 1) << path;
        return player;
    }

    TempDir dir;
};

}  // namespace

TEST_F(PlayerVolumeTest, MusicVolumeIsClampedAndTruncatedForTheMixer) {
    Ref<Player> player(playerFor(dir.write("song.xm", TinyModule().xm())));
    EXPECT_FLOAT_EQ(player->getVolume(), 1.0f);
    EXPECT_EQ(Mix_VolumeMusic(-1), 128);
    for (const VolumeCase& c : VolumeCases) {
        EXPECT_EQ(player->setVolume(c.given), 1) << c.given;
        EXPECT_FLOAT_EQ(player->getVolume(), c.kept) << c.given;
        // Passing -1 asks for the level without changing it.
        EXPECT_EQ(Mix_VolumeMusic(-1), c.mixer) << c.given;
    }
}

TEST_F(PlayerVolumeTest, MusicVolumeIsSetEvenWithoutLoadedMusic) {
    Ref<Player> player(playerFor(dir.write("broken.it", "IMPM")));
    EXPECT_EQ(player->setVolume(0.5f), 1);
    EXPECT_EQ(Mix_VolumeMusic(-1), 64);
}

TEST_F(PlayerVolumeTest, SoundVolumeIsClampedAndTruncatedForTheMixer) {
    std::string path = dir.write("pin.wav", squareWav(100, 1000));
    SoundEffect* sound = static_cast<SoundEffect*>(acquireResource(path.c_str()));
    ASSERT_NE(sound, nullptr);
    Mix_Chunk* chunk = static_cast<Mix_Chunk*>(sound->mixerHandle());
    ASSERT_NE(chunk, nullptr);
    Player* made = nullptr;
    ASSERT_EQ(sound->createPlayer(0, &made), 1);
    Ref<Player> player(made);
    EXPECT_FLOAT_EQ(player->getVolume(), 1.0f);
    for (const VolumeCase& c : VolumeCases) {
        EXPECT_EQ(player->setVolume(c.given), 1) << c.given;
        EXPECT_FLOAT_EQ(player->getVolume(), c.kept) << c.given;
        EXPECT_EQ(Mix_VolumeChunk(chunk, -1), c.mixer) << c.given;
    }
    // Gives back the test's own reference; the player's goes when Ref leaves scope.
    sound->releaseShared();
}

TEST_F(PlayerVolumeTest, SoundVolumeWithoutASampleIsKeptButReachesNoMixer) {
    Ref<Player> player(playerFor(dir.write("broken.wav", "RIFF")));
    EXPECT_EQ(player->setVolume(0.5f), 0);
    EXPECT_FLOAT_EQ(player->getVolume(), 0.5f);
    // Clamping happens even when the answer is 0: -1 replaces the kept 0.5 with 0.
    EXPECT_EQ(player->setVolume(-1.0f), 0);
    EXPECT_FLOAT_EQ(player->getVolume(), 0.0f);
}
