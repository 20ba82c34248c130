#include <gtest/gtest.h>

#include "audio/Music_internal.h"
#include "audio/SoundEffect_internal.h"

namespace {

struct NameCase {
    const char* name;
    int music;
    int sound;
};

// Only the first occurrence of an extension counts, so a name may end with
// one and still not be that kind of file.
const NameCase Names[] = {
    {"data/sounds/bgm.xm", 1, 0},
    {"DATA/SOUNDS/TITLE.IT", 1, 0},
    {"bgm.xm", 1, 0},
    {"old.MOD", 1, 0},
    {"scream.s3m", 1, 0},
    {"tune.Mdl", 1, 0},
    {".xm", 1, 0},
    {"bgm.xm.bak", 0, 0},
    {"music.xm/bgm.xm", 0, 0},
    {"songs.items/title.it", 0, 0},
    {"a.it/b.xm", 1, 0},
    {"bgm.xmx", 0, 0},
    {"title.it.it", 0, 0},
    {"a.wav", 0, 1},
    {"PIN.WAV", 0, 1},
    {"data/sounds/pin.wav", 0, 1},
    {"pin.wave", 0, 0},
    {"pin.wav.old", 0, 0},
    {"pin.wav/pin.wav", 0, 0},
    {"waves.wavs/pin.wav", 0, 0},
    {"pin.xm.wav", 0, 1},
    {"readme.txt", 0, 0},
    {"wav", 0, 0},
    {"", 0, 0},
};

}  // namespace

TEST(AudioFileNameTest, KnowsMusicAndSoundFilesByTheirFirstExtension) {
    for (const NameCase& c : Names) {
        EXPECT_EQ(isMusicFile(c.name), c.music) << c.name;
        EXPECT_EQ(isSoundFile(c.name), c.sound) << c.name;
    }
}

TEST(AudioFileNameTest, NullNameIsNeither) {
    EXPECT_EQ(isMusicFile(nullptr), 0);
    EXPECT_EQ(isSoundFile(nullptr), 0);
}
