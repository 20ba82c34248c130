#include "app/SettingsStore.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "app/SettingsFile.h"
#include "core/FileLayer.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/TempDir.h"

namespace {

Settings savedIn(const std::string& path) {
    Settings read;
    parseSettings(contents(path), &read);
    return read;
}

int lineCount(const std::string& text) {
    int lines = 0;
    for (char c : text) {
        lines += c == '\n';
    }
    return lines;
}

TEST(SettingsStoreTest, ReadsTheFileAndWritesEachChange) {
    TempDir dir;
    std::string path = dir.write("settings", "music-volume = 30\nscale = 2\nfancy = on\n");
    SettingsStore store(path, FileLayer::system());
    ASSERT_EQ(1, store.load());
    EXPECT_EQ(30, store.settings().musicVolume);
    EXPECT_EQ(2, store.settings().scale);
    EXPECT_EQ(Settings::FullVolume, store.settings().effectsVolume);

    Settings changed = store.settings();
    changed.effectsVolume = 60;
    changed.musicOn = 0;
    EXPECT_EQ(1, store.change(changed));
    EXPECT_EQ(60, store.settings().effectsVolume);
    Settings saved = savedIn(path);
    EXPECT_EQ(30, saved.musicVolume);
    EXPECT_EQ(60, saved.effectsVolume);
    EXPECT_EQ(0, saved.musicOn);
    EXPECT_EQ(2, saved.scale);
}

TEST(SettingsStoreTest, AMissingFileGivesTheDefaultsAndIsNotWrittenUntilAChange) {
    TempDir dir;
    std::string path = dir.file("config/trimarble/settings");
    SettingsStore store(path, FileLayer::system());
    EXPECT_EQ(0, store.load());
    EXPECT_EQ(Settings::FullVolume, store.settings().musicVolume);
    EXPECT_EQ(0, store.settings().scale);
    EXPECT_NE(0, access(dir.file("config").c_str(), F_OK));

    Settings changed = store.settings();
    changed.musicVolume = 90;
    EXPECT_EQ(1, store.change(changed));
    EXPECT_EQ(90, savedIn(path).musicVolume);
}

TEST(SettingsStoreTest, TheCommandLineHoldsForThisRunAndIsNeverSaved) {
    TempDir dir;
    std::string path = dir.write("settings", "scale = 3\nfullscreen = on\n");
    SettingsStore store(path, FileLayer::system());
    // The overrides may come before the load, as after it.
    store.overrideScale(1);
    store.load();
    store.overrideFullscreen(0);
    EXPECT_EQ(1, store.settings().scale);
    EXPECT_EQ(0, store.settings().fullscreen);

    // A change of another setting saves the player's own scale and full screen.
    Settings changed = store.settings();
    changed.musicVolume = 50;
    ASSERT_EQ(1, store.change(changed));
    EXPECT_EQ(1, store.settings().scale);
    Settings saved = savedIn(path);
    EXPECT_EQ(50, saved.musicVolume);
    EXPECT_EQ(3, saved.scale);
    EXPECT_EQ(1, saved.fullscreen);

    // Once the player changes full screen, that change is theirs to keep;
    // the scale stays as the player saved it.
    changed = store.settings();
    changed.fullscreen = 1;
    ASSERT_EQ(1, store.change(changed));
    changed.fullscreen = 0;
    ASSERT_EQ(1, store.change(changed));
    saved = savedIn(path);
    EXPECT_EQ(0, saved.fullscreen);
    EXPECT_EQ(3, saved.scale);
    EXPECT_EQ(0, store.saved().fullscreen);
}

TEST(SettingsStoreTest, BinaryJunkIsNotTrustedAndNotSetAside) {
    TempDir dir;
    std::string junk;
    for (int i = 0; i < 3000; ++i) {
        junk += static_cast<char>((i * 7919) % 256);
    }
    std::string path = dir.write("settings", junk + "\nscale = 4\n");
    SettingsStore store(path, FileLayer::system());
    store.load();
    EXPECT_EQ(4, store.settings().scale);
    EXPECT_EQ(Settings::FullVolume, store.settings().musicVolume);
    EXPECT_EQ(junk + "\nscale = 4\n", contents(path));

    std::string large = dir.write("large", "scale = 5\n" + std::string(70000, '#'));
    SettingsStore tooLarge(large, FileLayer::system());
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, tooLarge.load());
    EXPECT_EQ(1, lineCount(testing::internal::GetCapturedStderr()));
    EXPECT_EQ(0, tooLarge.settings().scale);
}

// Without a home, in a folder that cannot be written and in one of mode 0500:
// the typed tests in tests/game/SavedStoresTest.cpp, with the scores' store.

}  // namespace
