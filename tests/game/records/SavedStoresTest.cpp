// What the two stores of saved files share, checked on both from one table:
// the settings (app/SettingsStore.h) and the scores (game/ScoreStore.h) hold
// for the run when they cannot be saved, the player hears so once, and the
// next change once the folder can be written saves all that was held. Also
// the two file formats' round trips over their fuzzers' seeds.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/SettingsFile.h"
#include "app/SettingsStore.h"
#include "core/FileLayer.h"
#include "game/records/ScoreFile.h"
#include "game/records/ScoreStore.h"
#include "tests/app/fuzz/SettingsRoundTrip.h"
#include "tests/game/fuzz/RecordsRoundTrip.h"
#include "tests/game/fuzz/ScoresRoundTrip.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/GoneProcess.h"
#include "tests/support/TempDir.h"

namespace {

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// --- the two stores, each with the changes a player makes ---

struct SettingsKind {
    using Store = SettingsStore;
    static constexpr const char* FileName = "settings";
    static constexpr const char* SomeFile = "music-volume = 40\n";
    // One it cannot read is moved aside and a new one written.
    static constexpr bool SetsAsideUnreadable = true;

    // Two changes that cannot be saved: each answers 0.
    static void changeUnsaved(Store& store) {
        Settings changed = store.settings();
        changed.musicVolume = 10;
        EXPECT_EQ(0, store.change(changed));
        changed.effectsVolume = 20;
        EXPECT_EQ(0, store.change(changed));
    }
    // The same changes where they can be saved (the player cannot tell).
    static void changeUnsavedYetSaved(Store& store) {
        Settings changed = store.settings();
        changed.musicVolume = 10;
        store.change(changed);
        changed.effectsVolume = 20;
        store.change(changed);
    }
    static void expectHeld(Store& store) {
        EXPECT_EQ(10, store.settings().musicVolume);
        EXPECT_EQ(20, store.settings().effectsVolume);
    }
    // One more change, saved with the ones held.
    static void changeSaved(Store& store) {
        Settings changed = store.settings();
        changed.scale = 2;
        EXPECT_EQ(1, store.change(changed));
    }
    static void expectSaved(const std::string& path) {
        Settings saved;
        parseSettings(contents(path), &saved);
        EXPECT_EQ(10, saved.musicVolume);
        EXPECT_EQ(20, saved.effectsVolume);
        EXPECT_EQ(2, saved.scale);
    }
};

std::vector<int> scoresOf(const ScoreTable& table) {
    std::vector<int> scores;
    for (int i = 0; i < table.count(); ++i) {
        scores.push_back(table.entry(i).score);
    }
    return scores;
}

struct ScoresKind {
    using Store = ScoreStore;
    static constexpr const char* FileName = "scores";
    static constexpr const char* SomeFile = "trimarble scores 1\nend\n";
    // One it cannot read may be another copy's in the middle of a change of
    // hands: the scores hold for the run, and the file stays.
    static constexpr bool SetsAsideUnreadable = false;

    static ScoreEntry game(int score) { return ScoreEntry{score, 2, 30, 20261214}; }
    // Three games that cannot be saved: each answers its rank all the same.
    static void changeUnsaved(Store& store) {
        EXPECT_EQ(1, store.record(game(300)));
        EXPECT_EQ(1, store.record(game(700)));
        EXPECT_EQ(3, store.record(game(100)));
    }
    static void changeUnsavedYetSaved(Store& store) {
        store.record(game(300));
        store.record(game(700));
        store.record(game(100));
    }
    static void expectHeld(Store& store) {
        EXPECT_EQ((std::vector<int>{700, 300, 100}), scoresOf(store.table()));
    }
    static void changeSaved(Store& store) { EXPECT_EQ(2, store.record(game(500))); }
    static void expectSaved(const std::string& path) {
        ScoreTable table;
        ASSERT_EQ(ScoresRead, parseScores(contents(path), &table)) << contents(path);
        EXPECT_EQ((std::vector<int>{700, 500, 300, 100}), scoresOf(table));
    }
};

template <typename Kind>
class SavedStoreTest : public ::testing::Test {
protected:
    using Store = typename Kind::Store;

    // Every change is kept for the run; the player hears once that it could
    // not be saved, and the line is answered.
    static std::string expectKeptInMemoryWithOneLine(Store& store) {
        testing::internal::CaptureStderr();
        Kind::changeUnsaved(store);
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(1, lineCount(said)) << said;
        EXPECT_EQ(0u, said.find("trimarble: ")) << said;
        Kind::expectHeld(store);
        return said;
    }
};

using StoreKinds = ::testing::Types<SettingsKind, ScoresKind>;
class KindNames {
public:
    template <typename Kind>
    static std::string GetName(int) {
        return Kind::FileName;
    }
};
TYPED_TEST_SUITE(SavedStoreTest, StoreKinds, KindNames);

// Runs body as a user the folder's mode holds for. Root writes in a folder
// of any mode, so as root the body runs in a child process that has become
// "nobody", with the folder handed to it first; its checks are reported from
// there, and its exit status tells the test.
void asOrdinaryUser(const std::string& folder, const std::function<void()>& body) {
    if (geteuid() != 0) {
        body();
        return;
    }
    const passwd* nobody = getpwnam("nobody");
    const uid_t uid = nobody ? nobody->pw_uid : 65534;
    const gid_t gid = nobody ? nobody->pw_gid : 65534;
    ASSERT_EQ(0, chown(folder.c_str(), uid, gid)) << std::strerror(errno);
    std::fflush(stdout);
    std::fflush(stderr);
    pid_t child = fork();
    ASSERT_GE(child, 0) << std::strerror(errno);
    if (child == 0) {
        if (setgroups(0, nullptr) != 0 || setgid(gid) != 0 || setuid(uid) != 0 || geteuid() == 0) {
            std::fprintf(stderr, "cannot become nobody: %s\n", std::strerror(errno));
            _exit(2);
        }
        body();
        std::fflush(stdout);
        std::fflush(stderr);
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    ASSERT_EQ(child, waitpid(child, &status, 0));
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "the checks made as nobody failed (status " << status << "): see above";
}

}  // namespace

TYPED_TEST(SavedStoreTest, WithoutAHomeItHoldsForTheRun) {
    typename TypeParam::Store store("", FileLayer::system());
    EXPECT_EQ(0, store.load());
    this->expectKeptInMemoryWithOneLine(store);
}

// Refused with EACCES: making the folders, opening any file, or every call,
// from the load on or only once the store has loaded, in a folder still to be
// made or in one that is there. Nothing is written meanwhile; once the folder
// can be written, the next change saves all that was held.
TYPED_TEST(SavedStoreTest, AFolderItCannotWriteInCostsOnlyTheSaving) {
    struct Refusal {
        const char* only;  // "" for every call
        bool afterLoad;
        bool folderThere;
    };
    const Refusal refusals[] = {{"mkdir", false, false},
                                {"open", false, false},
                                {"", false, false},
                                {"", true, false},
                                {"", true, true}};
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(testing::Message() << "refused: " << (*r.only ? r.only : "every call")
                                        << (r.afterLoad ? " after the load" : " from the load")
                                        << (r.folderThere ? ", the folder there" : ""));
        TempDir dir;
        std::string folder = r.folderThere ? dir.path() : dir.file("data/trimarble");
        std::string path = folder + "/" + TypeParam::FileName;
        FailingFiles files;
        files.only = r.only;
        files.failForever = 1;
        files.failErrno = EACCES;
        if (!r.afterLoad) {
            files.failAt = 1;
        }
        typename TypeParam::Store store(path, files);
        testing::internal::CaptureStderr();
        EXPECT_EQ(0, store.load());  // a refused open may say it cannot read the file
        testing::internal::GetCapturedStderr();
        if (r.afterLoad) {
            files.failAt = files.calls + 1;
        }
        this->expectKeptInMemoryWithOneLine(store);
        EXPECT_NE(0, access(path.c_str(), F_OK));
        EXPECT_FALSE(files.failed.empty()) << "nothing was refused";

        files.failAt = 0;
        TypeParam::changeSaved(store);
        TypeParam::expectSaved(path);
    }
}

// The same with the folder's own mode, as a player meets it.
TYPED_TEST(SavedStoreTest, AFolderOfMode0500CostsOnlyTheSaving) {
    TempDir dir;
    ASSERT_EQ(0, chmod(dir.path().c_str(), 0500));
    asOrdinaryUser(dir.path(), [&] {
        ASSERT_NE(0, access(dir.path().c_str(), W_OK)) << "the folder can be written in";
        typename TypeParam::Store store(dir.file(std::string("trimarble/") + TypeParam::FileName),
                                        FileLayer::system());
        EXPECT_EQ(0, store.load());
        // The folder that could not be made is named, with the real cause.
        std::string said = this->expectKeptInMemoryWithOneLine(store);
        EXPECT_NE(std::string::npos,
                  said.find(dir.file("trimarble") + ": " + std::strerror(EACCES)))
            << said;
    });
    chmod(dir.path().c_str(), 0700);
    EXPECT_EQ(std::vector<std::string>{}, namesIn(dir.path()));
}

namespace {

// Puts something other than a regular file at path; 0 when this machine does
// not let the test make it (a device needs root).
int makeNonFile(const std::string& what, const std::string& path) {
    if (what == "FIFO") {
        return mkfifo(path.c_str(), 0644) == 0;
    }
    if (what == "folder") {
        return mkdir(path.c_str(), 0755) == 0;
    }
    return geteuid() == 0 && mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
}

int kindAt(const std::string& path) {
    FileFacts facts;
    return FileLayer::system().describePath(path.c_str(), &facts) == 0 ? facts.kind : -1;
}

}  // namespace

// A FIFO, a folder or a device where a saved file belongs: the load neither
// waits on it nor trusts it, and says so in one line; changes hold for the
// run, and it is never replaced.
TYPED_TEST(SavedStoreTest, SomethingThatIsNotAFileIsLeftAlone) {
    const struct {
        const char* what;
        int kind;
    } cases[] = {{"FIFO", FileKindFifo},
                 {"folder", FileKindFolder},
                 {"character device", FileKindCharacterDevice}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        std::string path = dir.file(TypeParam::FileName);
        if (!makeNonFile(c.what, path)) {
            continue;
        }
        typename TypeParam::Store store(path, FileLayer::system());
        testing::internal::CaptureStderr();
        EXPECT_EQ(0, store.load());
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(1, lineCount(said)) << said;
        EXPECT_NE(std::string::npos,
                  said.find(path + " is " + fileKindName(c.kind) + ", not a regular file"))
            << said;
        this->expectKeptInMemoryWithOneLine(store);
        EXPECT_EQ(c.kind, kindAt(path));
    }
}

// A dotfile manager's link stays a link, to the new content.
TYPED_TEST(SavedStoreTest, ALinkedFileIsWrittenThroughItsLink) {
    TempDir dir;
    ASSERT_EQ(0, mkdir(dir.file("dotfiles").c_str(), 0700));
    std::string target = dir.file(std::string("dotfiles/") + TypeParam::FileName);
    std::string path = dir.file(TypeParam::FileName);
    ASSERT_EQ(0, symlink(target.c_str(), path.c_str()));
    typename TypeParam::Store store(path, FileLayer::system());
    store.load();
    testing::internal::CaptureStderr();
    TypeParam::changeUnsavedYetSaved(store);
    TypeParam::changeSaved(store);
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(FileKindLink, kindAt(path));
    TypeParam::expectSaved(target);
}

// A file the player made read-only is still the game's to rewrite (the
// folder is the player's): the rewrite keeps it read-only.
TYPED_TEST(SavedStoreTest, AReadOnlyFileStaysReadOnly) {
    TempDir dir;
    std::string path = dir.write(TypeParam::FileName, TypeParam::SomeFile);
    ASSERT_EQ(0, chmod(path.c_str(), 0444));
    asOrdinaryUser(dir.path(), [&] {
        typename TypeParam::Store store(path, FileLayer::system());
        EXPECT_EQ(1, store.load());
        testing::internal::CaptureStderr();
        TypeParam::changeUnsavedYetSaved(store);
        TypeParam::changeSaved(store);
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
    });
    struct stat status;
    ASSERT_EQ(0, stat(path.c_str(), &status));
    EXPECT_EQ(0444u, status.st_mode & 0777);
    TypeParam::expectSaved(path);
}

// A copy killed in the middle of a write leaves its temporary file: the next
// start sweeps it, with one line, and leaves a running copy's alone.
TYPED_TEST(SavedStoreTest, LeftoversOfACrashAreSweptAtTheLoad) {
    TempDir dir;
    const std::string name = TypeParam::FileName;
    std::string path = dir.write(name, TypeParam::SomeFile);
    const std::string crashed = name + ".new-" + std::to_string(goneProcessId()) + "-4";
    const std::string running = name + ".new-" + std::to_string(getpid()) + "-9";
    dir.write(crashed, "half");
    dir.write(running, "half");
    typename TypeParam::Store store(path, FileLayer::system());
    testing::internal::CaptureStderr();
    EXPECT_EQ(1, store.load());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, lineCount(said)) << said;
    EXPECT_NE(std::string::npos, said.find(dir.file(crashed))) << said;
    std::vector<std::string> names = namesIn(dir.path());
    EXPECT_EQ(0, std::count(names.begin(), names.end(), crashed));
    EXPECT_EQ(1, std::count(names.begin(), names.end(), running));
}

// Mode 000 as a player meets it (root reads any file, so the check runs as
// nobody): the settings are set aside whole before a new file is written,
// the scores left alone; neither is lost.
TYPED_TEST(SavedStoreTest, AFileOfMode000IsNeverWrittenOver) {
    TempDir dir;
    const std::string bytes = TypeParam::SomeFile;
    std::string path = dir.write(TypeParam::FileName, bytes);
    ASSERT_EQ(0, chmod(path.c_str(), 0));
    asOrdinaryUser(dir.path(), [&] {
        typename TypeParam::Store store(path, FileLayer::system());
        testing::internal::CaptureStderr();
        EXPECT_EQ(0, store.load());
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(1, lineCount(said)) << said;
        EXPECT_NE(std::string::npos, said.find(std::strerror(EACCES))) << said;
        testing::internal::CaptureStderr();
        TypeParam::changeUnsavedYetSaved(store);
        testing::internal::GetCapturedStderr();
    });
    chmod(path.c_str(), 0600);
    std::vector<std::string> names = namesIn(dir.path());
    std::string aside;
    for (const std::string& name : names) {
        if (name.find(".bad-") != std::string::npos) {
            aside = dir.file(name);
        }
    }
    if (TypeParam::SetsAsideUnreadable) {
        ASSERT_FALSE(aside.empty()) << "nothing was set aside";
        chmod(aside.c_str(), 0600);
        EXPECT_EQ(bytes, contents(aside));
        EXPECT_NE(bytes, contents(path)) << "the new file holds the change";
    } else {
        EXPECT_TRUE(aside.empty()) << aside;
        EXPECT_EQ(bytes, contents(path));
    }
}

namespace {

// --- the round trips of the two formats ---

struct RoundTrip {
    const char* name;
    const char* seeds;  // the fuzzer's seed folder
    std::string (*fault)(const std::string& bytes);
};

class SavedFileRoundTripTest : public ::testing::TestWithParam<RoundTrip> {};

}  // namespace

// The fuzzer's checks over its seed files, and over every way each can be
// cut short, so every build runs them.
TEST_P(SavedFileRoundTripTest, EverySeedAndEachOfItsBeginningsReadsBackAsItWasRead) {
    const RoundTrip& format = GetParam();
    int seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(format.seeds)) {
        std::string seed = contents(entry.path());
        for (size_t length = 0; length <= seed.size(); ++length) {
            EXPECT_EQ("", format.fault(seed.substr(0, length)))
                << entry.path().filename() << " cut at " << length;
        }
        ++seeds;
    }
    EXPECT_GT(seeds, 0);
}

INSTANTIATE_TEST_SUITE_P(
    , SavedFileRoundTripTest,
    ::testing::Values(RoundTrip{"settings", TRIMARBLE_SETTINGS_SEEDS, settingsRoundTripFault},
                      RoundTrip{"scores", TRIMARBLE_SCORES_SEEDS, scoresRoundTripFault},
                      RoundTrip{"records", TRIMARBLE_RECORDS_SEEDS, recordsRoundTripFault}),
    [](const ::testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });
