/*
 * Points SDL at an audio driver that does not exist and checks what a sound player and a music
 * player answer when the mixer cannot open. The order counts: the driver name has to be set before
 * the first load tries to open the device.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "audio/AudioDevice_internal.h"
#include "audio/AudioRegistry.h"
#include "tests/audio/OpenFiles.h"
#include "tests/audio/TestSounds.h"
#include "tests/support/TempDir.h"
#include "tests/support/TinyModule.h"

// Without an audio output the game goes on in silence: the mixer stays
// closed, every load fails, and the players answer as for a bad file.
TEST(NoAudioOutputTest, EverythingStaysSilentAndSafe) {
    // A device counted earlier has already made its attempt to open, so changing the driver now
    // would have no effect.
    if (AudioDevice::openCount() != 0) {
        GTEST_SKIP() << "needs a process of its own (ctest runs each test alone)";
    }
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    TempDir dir;
    std::string wav = dir.write("pin.wav", squareWav(2205, 2000));
    std::string xm = dir.write("bgm.xm", TinyModule().xm());

    long filesBefore = openFileCount();
    Player* sound = nullptr;
    ASSERT_EQ(createPlayerFor(wav.c_str(), 0, &sound), 1);
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0) << "the mixer did not open";
    EXPECT_EQ(sound->play(0), 0);
    EXPECT_EQ(sound->pause(), 0);
    EXPECT_EQ(sound->setVolume(0.5f), 0);

    Player* music = nullptr;
    ASSERT_EQ(createPlayerFor(xm.c_str(), 0, &music), 1);
    EXPECT_EQ(music->play(1), 0);
    // Pause, resume and volume for music act on the mixer's one stream and answer 1 without loaded
    // music; the sound player above needs a channel or a sample and answers 0.
    EXPECT_EQ(music->pause(), 1) << "pausing a closed mixer is harmless";
    EXPECT_EQ(music->resume(), 1);
    EXPECT_EQ(music->setVolume(0.5f), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 0);

    EXPECT_EQ(audioRegistry().uses(wav.c_str()), 0);
    EXPECT_EQ(audioRegistry().uses(xm.c_str()), 0);
    EXPECT_GE(AudioDevice::openCount(), 4) << "later devices only count, never retry";
    EXPECT_EQ(Mix_QuerySpec(nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(openFileCount(), filesBefore) << "the failed loads closed their files";
    sound->release();
    music->release();
}
