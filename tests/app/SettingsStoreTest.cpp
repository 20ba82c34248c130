#include "app/SettingsStore.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <regex>
#include <vector>

#include <string>

#include "app/SettingsFile.h"
#include "core/FileLayer.h"
#include "tests/support/FailingFiles.h"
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

// The landing guide's key through the real file: read, changed, written in
// its place and read back by the next run; a value the game does not know
// leaves the guide on and is written over at the next change.
TEST(SettingsStoreTest, TheLandingGuideRoundTripsThroughTheFile) {
    struct Case {
        const char* what;
        const char* text;
        int loaded;
    } const cases[] = {
        {"off", "scale = 2\nlanding-guide = off\nmusic = off\n", 0},
        {"on", "landing-guide = on\n", 1},
        {"an unknown value keeps the default", "landing-guide = sometimes\n", 1},
        {"no line at all", "scale = 2\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const std::string path = dir.write("settings", c.text);
        SettingsStore store(path, FileLayer::system());
        ASSERT_EQ(1, store.load());
        EXPECT_EQ(c.loaded, store.settings().landingGuide);

        Settings changed = store.settings();
        changed.landingGuide = c.loaded ? 0 : 1;
        ASSERT_EQ(1, store.change(changed));
        const std::string written = contents(path);
        const std::string line =
            std::string("landing-guide = ") + (changed.landingGuide ? "on" : "off") + "\n";
        const size_t at = written.find(line);
        EXPECT_NE(std::string::npos, at) << written;
        EXPECT_EQ(std::string::npos, written.find("landing-guide", at + line.size()))
            << "one landing-guide line: " << written;
        SettingsStore nextRun(path, FileLayer::system());
        ASSERT_EQ(1, nextRun.load());
        EXPECT_EQ(changed.landingGuide, nextRun.settings().landingGuide) << written;
        EXPECT_EQ(store.settings().scale, nextRun.settings().scale);
        EXPECT_EQ(store.settings().musicOn, nextRun.settings().musicOn);
    }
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

// A file the game cannot take as its settings is the player's all the same:
// it is moved aside whole before the first change writes a new one, so
// "music-volume = 40" never silently becomes the default.
TEST(SettingsStoreTest, AFileItCannotTakeIsSetAsideBeforeAnyRewrite) {
    std::string junk;
    for (int i = 0; i < 3000; ++i) {
        junk += static_cast<char>((i * 7919) % 256);
    }
    struct Case {
        const char* name;
        std::string bytes;
        int refuseOpen;  // the read is refused, as for a file of mode 000
        const char* said;
    };
    const Case cases[] = {
        {"binary junk", junk + "\nmusic-volume = 40\n", 0, "is not a settings file"},
        {"oversized", "music-volume = 40\n" + std::string(70000, '#'), 0, "too large"},
        {"unreadable", "music-volume = 40\n", 1, "cannot be read (Permission denied)"},
        {"another program's", "[General]\nmusic-volume = 40\n", 0, "is not a settings file"},
    };
    const std::regex asideName("settings\\.bad-\\d{8}-\\d{6}");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir.write("settings", c.bytes);
        FailingFiles files;
        if (c.refuseOpen) {
            files.only = "open";
            files.failAt = 1;
            files.failErrno = EACCES;
        }
        SettingsStore store(path, files);
        testing::internal::CaptureStderr();
        EXPECT_EQ(0, store.load());
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(1, lineCount(said)) << said;
        EXPECT_NE(std::string::npos, said.find(c.said)) << said;
        EXPECT_EQ(Settings::FullVolume, store.settings().musicVolume);

        std::vector<std::string> names = namesIn(dir.path());
        ASSERT_EQ(1u, names.size());
        EXPECT_TRUE(std::regex_match(names[0], asideName)) << names[0];
        EXPECT_NE(std::string::npos, said.find(dir.file(names[0]))) << said;
        EXPECT_EQ(c.bytes, contents(dir.file(names[0])));

        Settings changed = store.settings();
        changed.musicVolume = 90;
        EXPECT_EQ(1, store.change(changed));
        EXPECT_EQ(90, savedIn(path).musicVolume);
        EXPECT_EQ(c.bytes, contents(dir.file(names[0]))) << "the player's file is kept whole";
    }
}

// A newer version's keys, the player's comments and the file's mode survive
// a rewrite by this one.
TEST(SettingsStoreTest, ARewriteKeepsUnknownLinesInTheirPlacesAndTheFilesMode) {
    TempDir dir;
    const std::string before =
        "# my settings\n"
        "music-volume = 40\n"
        "language = fr\n"
        "\n"
        "  # louder at night\n"
        "effects-volume=70\n"
        "controls.player2.left = a\n";
    std::string path = dir.write("settings", before);
    ASSERT_EQ(0, chmod(path.c_str(), 0644));
    SettingsStore store(path, FileLayer::system());
    ASSERT_EQ(1, store.load());
    Settings changed = store.settings();
    changed.musicVolume = 60;
    ASSERT_EQ(1, store.change(changed));
    EXPECT_EQ(
        "# my settings\n"
        "music-volume = 60\n"
        "language = fr\n"
        "\n"
        "  # louder at night\n"
        "effects-volume = 70\n"
        "controls.player2.left = a\n"
        "music = on\n"
        "scale = 0\n"
        "fullscreen = off\n"
        "landing-guide = on\n",
        contents(path));
    struct stat status;
    ASSERT_EQ(0, stat(path.c_str(), &status));
    EXPECT_EQ(0644u, status.st_mode & 0777);

    // And again: the second rewrite starts from the first's text.
    const std::string first = contents(path);
    changed.fullscreen = 1;
    ASSERT_EQ(1, store.change(changed));
    std::string expected = first;
    expected.replace(expected.find("fullscreen = off"), 16, "fullscreen = on");
    EXPECT_EQ(expected, contents(path));
}

// Without a home, in a folder that cannot be written and in one of mode 0500:
// the typed tests in tests/game/SavedStoresTest.cpp, with the scores' store.

}  // namespace
