/*
 * Checks when the game's audio device opens SDL_mixer, with which settings, and when the mixer
 * closes again. The tests ask the mixer itself for its state and compare that with the device's
 * own open count. Both belong to the whole process, so a test skips itself once a device has been
 * made, and sends the output to disk before making its own.
 */
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "audio/AudioDevice_internal.h"
#include "tests/audio/DiskMix.h"

namespace {

// All fields stay zero while the mixer is closed, since Mix_QuerySpec fills them in only when it
// is open.
struct MixerSpec {
    int open = 0;
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
};

MixerSpec mixerSpec() {
    MixerSpec spec;
    spec.open = Mix_QuerySpec(&spec.frequency, &spec.format, &spec.channels);
    return spec;
}

// Runs after the exit handlers the device registers, since it is registered
// before them.
void reportWhetherTheMixerClosed() {
    // Exit handlers must not call exit again, so _Exit sets the status: 0 for a closed mixer, 3
    // for one still open.
    std::_Exit(mixerSpec().open == 0 ? 0 : 3);
}

}  // namespace

// A macro because GTEST_SKIP returns from the function it stands in; inside a helper it would
// leave only the helper.
#define REQUIRE_FRESH_PROCESS()                                                    \
    if (AudioDevice::openCount() != 0) {                                           \
        GTEST_SKIP() << "needs a process of its own (ctest runs each test alone)"; \
    }

TEST(AudioDeviceTest, FirstDeviceOpensTheMixerOnceInTheGameFormat) {
    REQUIRE_FRESH_PROCESS();
    DiskMix::use();
    ASSERT_EQ(mixerSpec().open, 0);

    AudioDevice* first = new AudioDevice();
    MixerSpec spec = mixerSpec();
    EXPECT_EQ(spec.open, 1);
    EXPECT_EQ(spec.frequency, 22050);
    EXPECT_EQ(spec.format, AUDIO_S16LSB);
    EXPECT_EQ(spec.channels, 2);
    // A negative count changes nothing and returns the number of channels.
    EXPECT_EQ(Mix_AllocateChannels(-1), 8);
    EXPECT_EQ(AudioDevice::openCount(), 1);

    AudioDevice* second = new AudioDevice();
    EXPECT_EQ(mixerSpec().open, 1) << "opened once, not once per device";
    EXPECT_EQ(AudioDevice::openCount(), 2);

    first->release();
    second->release();
    EXPECT_EQ(mixerSpec().open, 1) << "releasing the devices leaves the mixer open";
    EXPECT_EQ(AudioDevice::openCount(), 2) << "the count never goes down";

    // The output buffer is 1024 frames: the driver writes whole buffers.
    long start = DiskMix::written();
    ASSERT_TRUE(DiskMix::waitFor(start + 4 * 1024));
    EXPECT_EQ(DiskMix::written() % 1024, 0);
}

TEST(AudioDeviceTest, LeavesAMixerOpenedElsewhereAsItIs) {
    REQUIRE_FRESH_PROCESS();
    DiskMix::use();
    // Rate, channel count and buffer size all differ from the game's, so a second opening would
    // show.
    ASSERT_EQ(Mix_OpenAudio(44100, AUDIO_S16LSB, 1, 512), 0);
    Mix_AllocateChannels(3);

    AudioDevice* device = new AudioDevice();
    MixerSpec spec = mixerSpec();
    EXPECT_EQ(spec.frequency, 44100);
    EXPECT_EQ(spec.channels, 1);
    EXPECT_EQ(Mix_AllocateChannels(-1), 3);
    device->release();
    Mix_CloseAudio();
}

TEST(AudioDeviceTest, MixerClosesWhenTheProcessExits) {
    REQUIRE_FRESH_PROCESS();
    DiskMix::use();
    EXPECT_EXIT(
        {
            std::atexit(reportWhetherTheMixerClosed);
            AudioDevice* device = new AudioDevice();
            bool opened = mixerSpec().open == 1;
            device->release();
            if (!opened) {
                // _Exit skips the exit handlers, which would otherwise find the mixer closed and
                // report 0.
                std::_Exit(2);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}
