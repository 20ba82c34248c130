/*
 * Follows audio files from a path to a shared resource and on to a player. acquireResource counts
 * the holders of a path in the process-wide registry, createResource makes an object the registry
 * does not know, and createPlayerFor acquires a resource, builds the player and gives its own
 * acquisition back. The tests watch two numbers: the registry's uses of a path and the object's
 * reference count. They work on small files written to a temporary folder, with the sound going to
 * disk.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioDevice_internal.h"
#include "audio/AudioRegistry.h"
#include "audio/Music_internal.h"
#include "audio/SoundEffect_internal.h"
#include "tests/audio/DiskMix.h"
#include "tests/audio/OpenFiles.h"
#include "tests/audio/TestSounds.h"
#include "tests/support/TempDir.h"
#include "tests/support/TinyModule.h"

namespace {

class AudioRegistryTest : public ::testing::Test {
protected:
    // The output must be redirected before a test makes its first resource or player, since that
    // may open the mixer.
    void SetUp() override {
        DiskMix::use();
        wavPath = dir.write("pin.wav", squareWav(2205, 2000));
        xmPath = dir.write("bgm.xm", TinyModule().xm());
    }

    TempDir dir;
    std::string wavPath;
    std::string xmPath;
};

}  // namespace

TEST_F(AudioRegistryTest, AcquisitionsShareOneResourceUntilTheLastGiveBack) {
    // A sound and a piece of music take the same steps, so sharing is shown not to depend on the
    // kind.
    for (const std::string& path : {wavPath, xmPath}) {
        const char* key = path.c_str();
        AudioResource* first = acquireResource(key);
        ASSERT_NE(first, nullptr) << path;
        EXPECT_STREQ(first->getName(), key);
        EXPECT_EQ(audioRegistry().uses(key), 1);

        AudioResource* second = acquireResource(key);
        EXPECT_EQ(second, first) << path;
        EXPECT_EQ(audioRegistry().uses(key), 2);
        EXPECT_EQ(first->referenceCount(), 2);

        second->releaseShared();
        EXPECT_EQ(audioRegistry().uses(key), 1);
        EXPECT_EQ(first->referenceCount(), 1) << "the last give-back frees it";
        first->releaseShared();
        // From here on first may be freed, so only the path is used to ask the registry.
        EXPECT_EQ(audioRegistry().uses(key), 0);
        EXPECT_EQ(audioRegistry().objectFor(key), nullptr);
    }
}

TEST_F(AudioRegistryTest, ResourcesAreMadeByKind) {
    AudioResource* sound = createResource(wavPath.c_str());
    AudioResource* music = createResource(xmPath.c_str());
    EXPECT_NE(dynamic_cast<SoundEffect*>(sound), nullptr);
    EXPECT_NE(dynamic_cast<Music*>(music), nullptr);
    EXPECT_EQ(audioRegistry().uses(wavPath.c_str()), 0) << "made, not registered";
    // Given back with release, not releaseShared, because these objects never had an entry in the
    // registry.
    sound->release();
    music->release();
    EXPECT_EQ(createResource(dir.write("title.png", "png").c_str()), nullptr);
}

TEST_F(AudioRegistryTest, APlayerForAnUnsharedFileLeavesNoEntryAndKeepsItsResource) {
    for (const std::string& path : {wavPath, xmPath}) {
        Player* player = nullptr;
        ASSERT_EQ(createPlayerFor(path.c_str(), 0, &player), 1) << path;
        ASSERT_NE(player, nullptr);
        // The acquisition made while building the player is already given back, so the count is 0
        // although the resource lives on through the player's reference.
        EXPECT_EQ(audioRegistry().uses(path.c_str()), 0) << path;
        EXPECT_EQ(player->play(0), 1) << "the player keeps its resource alive";
        player->release();
    }
}

TEST_F(AudioRegistryTest, APlayerForAHeldFileSharesItsResource) {
    AudioResource* held = acquireResource(wavPath.c_str());
    ASSERT_NE(held, nullptr);
    Player* player = nullptr;
    ASSERT_EQ(createPlayerFor(wavPath.c_str(), 0, &player), 1);
    EXPECT_EQ(audioRegistry().uses(wavPath.c_str()), 1) << "its own acquisition was given back";
    EXPECT_EQ(held->referenceCount(), 2) << "held here and by the player";

    // The player's give-back counts against the entry like any holder's.
    player->release();
    EXPECT_EQ(held->referenceCount(), 1);
    EXPECT_EQ(audioRegistry().uses(wavPath.c_str()), 0);
    held->releaseShared();
}

TEST_F(AudioRegistryTest, APathOfNeitherKindGivesNoPlayerAndLeavesTheOutput) {
    const char* paths[] = {"title.png", "pin.wav.old", "bgm.xm.bak", "readme", "", nullptr};
    // A marker that is never dereferenced. Starting from it instead of null shows that a refused
    // call does not even write null to the output.
    Player* const Untouched = reinterpret_cast<Player*>(0x1);
    for (const char* path : paths) {
        Player* player = Untouched;
        EXPECT_EQ(createPlayerFor(path, 0, &player), 0) << (path ? path : "(null)");
        EXPECT_EQ(player, Untouched);
        EXPECT_EQ(acquireResource(path), nullptr);
        EXPECT_EQ(audioRegistry().uses(path), 0);
    }
}

TEST_F(AudioRegistryTest, AnotherKindOfPlayerIsRefusedAndTheAcquisitionGivenBack) {
    Player* const Untouched = reinterpret_cast<Player*>(0x1);
    Player* player = Untouched;
    // The same file gives a player when the second argument is 0, so the refusal comes from the
    // kind asked for and not from the path.
    EXPECT_EQ(createPlayerFor(wavPath.c_str(), 1, &player), 0);
    EXPECT_EQ(player, Untouched);
    EXPECT_EQ(audioRegistry().uses(wavPath.c_str()), 0);
}

TEST_F(AudioRegistryTest, BadFilesGiveSilentUnsharedPlayers) {
    std::string wav = squareWav(2205, 2000);
    std::string xm = TinyModule().xm();
    std::string it = TinyModule().it();
    // When written is false the file is only named, never created, which gives the missing-file
    // cases.
    struct BadFile {
        const char* name;
        std::string bytes;
        bool written;
    };
    const BadFile files[] = {
        {"missing.wav", "", false},
        {"missing.xm", "", false},
        {"empty.wav", "", true},
        {"empty.xm", "", true},
        {"empty.it", "", true},
        {"truncated.wav", wav.substr(0, 30), true},
        {"truncated.xm", xm.substr(0, 300), true},
        {"truncated.it", it.substr(0, 150), true},
        {"garbage.wav", std::string(4096, '\x5a'), true},
        {"garbage.xm", std::string(4096, '\x5a'), true},
        {"garbage.it", "IMPM" + std::string(4096, '\xff'), true},
        {"garbage.mod", std::string(4096, '\0'), true},
    };
    // The mixer's own output file is opened with the mixer, before counting.
    Ref<AudioDevice> device(new AudioDevice());
    long filesBefore = openFileCount();
    // Everything mixed from this frame on is checked for silence at the end.
    long mark = DiskMix::written();
    for (const BadFile& bad : files) {
        std::string path = bad.written ? dir.write(bad.name, bad.bytes) : dir.file(bad.name);
        Player* player = nullptr;
        ASSERT_EQ(createPlayerFor(path.c_str(), 0, &player), 1) << bad.name;
        ASSERT_NE(player, nullptr) << bad.name;
        // A bad file still gives a player, so callers need no null check; the failure shows only
        // in play answering 0, both for a single playing and for a looping one.
        EXPECT_EQ(player->play(0), 0) << bad.name;
        EXPECT_EQ(player->play(1), 0) << bad.name;
        EXPECT_EQ(audioRegistry().uses(path.c_str()), 0) << bad.name;

        AudioResource* first = acquireResource(path.c_str());
        AudioResource* second = acquireResource(path.c_str());
        // A null name marks a resource whose load failed. The object itself is not null, so each
        // of the two must be given back below.
        EXPECT_EQ(first->getName(), nullptr) << bad.name;
        EXPECT_NE(first, second) << bad.name << ": a failed load is never shared";
        first->releaseShared();
        second->releaseShared();
        player->release();
    }
    // Counted after the players and resources of all the cases are released, so a handle left open
    // by any one load would show.
    EXPECT_EQ(openFileCount(), filesBefore) << "every file opened was closed";
    // The extra Lag frames let a sound started by the last case reach the file before the peak is
    // taken.
    EXPECT_EQ(DiskMix::peak(mark, DiskMix::written() + DiskMix::Lag), 0);
}
