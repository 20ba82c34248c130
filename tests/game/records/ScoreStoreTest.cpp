#include "game/records/ScoreStore.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/file.h>

#include <cerrno>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "core/FileLayer.h"
#include "game/records/Replay.h"
#include "game/records/ReplayFile.h"
#include "game/records/ScoreFile.h"
#include "tests/support/FailingFiles.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/GoneProcess.h"
#include "tests/support/TempDir.h"

namespace {

std::vector<int> scoresOf(const ScoreTable& table) {
    std::vector<int> scores;
    for (int i = 0; i < table.count(); ++i) {
        scores.push_back(table.entry(i).score);
    }
    return scores;
}

// The scores in a file, read as the game reads it; empty when it is bad.
std::vector<int> scoresIn(const std::string& path, int capacity = ScoreTable::DefaultCapacity) {
    ScoreTable table(capacity);
    if (parseScores(contents(path), &table) != ScoresRead) {
        return {-1};
    }
    return scoresOf(table);
}

ScoreEntry game(int score) {
    return ScoreEntry{score, 2, 30, 20261214};
}

int lineCount(const std::string& text) {
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

const std::string TwoGames = "trimarble scores 1\n900 3 40 2026-12-01\n400 1 20 2026-12-02\nend\n";

TEST(ScoreStoreTest, ReadsTheTableAndRecordsIntoTheFile) {
    TempDir dir;
    std::string path = dir.write("scores", TwoGames);
    ScoreStore store(path, FileLayer::system());
    ASSERT_EQ(1, store.load());
    EXPECT_EQ((std::vector<int>{900, 400}), scoresOf(store.table()));

    EXPECT_EQ(2, store.record(game(500)));
    EXPECT_EQ((std::vector<int>{900, 500, 400}), scoresOf(store.table()));
    EXPECT_EQ((std::vector<int>{900, 500, 400}), scoresIn(path));
    EXPECT_EQ((std::vector<std::string>{"scores", "scores.lock"}), namesIn(dir.path()));
}

TEST(ScoreStoreTest, AGameWithoutADateGetsToday) {
    TempDir dir;
    ScoreStore store(dir.file("trimarble/scores"), FileLayer::system());
    EXPECT_EQ(0, store.load());
    EXPECT_EQ(1, store.record(ScoreEntry{70, 1, 5, 0}));
    EXPECT_EQ(todayAsDate(), store.table().entry(0).date);
    EXPECT_EQ(std::vector<int>{70}, scoresIn(dir.file("trimarble/scores")));
}

TEST(ScoreStoreTest, AnEmptyFileIsAFreshTableAndNotSetAside) {
    TempDir dir;
    std::string path = dir.write("scores", "");
    ScoreStore store(path, FileLayer::system());
    testing::internal::CaptureStderr();
    EXPECT_EQ(1, store.load());
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ(0, store.table().count());
    EXPECT_EQ(std::vector<std::string>{"scores"}, namesIn(dir.path()));
}

TEST(ScoreStoreTest, ABadFileIsSetAsideWithItsBytesAndAFreshTableStarts) {
    const std::string bad[] = {
        "hall of fame\n100 1 1 2026-12-14\nend\n",
        "trimarble scores 0\n100 1 1 2026-12-14\nend\n",
        "trimarble scores 3\n100 1 1 2026-12-14\nend\n",
        "trimarble scores 2\n100 1 1 2026-12-14\ntime attack\n300 1 1 2026-12-14\n",
        "trimarble scores 1\n100 1 1 2026-12-14\n",
        std::string("\0\0\0\0\xff\xfe", 6),
        "trimarble scores 1\n" + std::string(70000, 'x') + "\nend\n",
    };
    const std::regex asideName("scores\\.bad-\\d{8}-\\d{6}");
    for (const std::string& bytes : bad) {
        TempDir dir;
        std::string path = dir.write("scores", bytes);
        ScoreStore store(path, FileLayer::system());
        testing::internal::CaptureStderr();
        EXPECT_EQ(0, store.load());
        std::string said = testing::internal::GetCapturedStderr();

        std::vector<std::string> names = namesIn(dir.path());
        ASSERT_EQ(2u, names.size()) << bytes.substr(0, 30);  // the lock file and the bad one
        EXPECT_EQ("scores.lock", names[1]);
        EXPECT_TRUE(std::regex_match(names[0], asideName)) << names[0];
        EXPECT_EQ(bytes, contents(dir.file(names[0])));
        EXPECT_EQ(1, lineCount(said)) << said;
        EXPECT_NE(std::string::npos, said.find(dir.file(names[0]))) << said;
        EXPECT_NE(std::string::npos, said.find("fresh table")) << said;

        EXPECT_EQ(0, store.table().count());
        EXPECT_EQ(1, store.record(game(250)));
        EXPECT_EQ(std::vector<int>{250}, scoresIn(path));
        EXPECT_EQ(bytes, contents(dir.file(names[0])));
    }
}

TEST(ScoreStoreTest, ASecondBadFileTheSameSecondGetsANameOfItsOwn) {
    TempDir dir;
    std::string path = dir.write("scores", "first bad\n");
    ScoreStore first(path, FileLayer::system());
    testing::internal::CaptureStderr();
    first.load();
    dir.write("scores", "second bad\n");
    ScoreStore second(path, FileLayer::system());
    second.load();
    testing::internal::GetCapturedStderr();
    std::vector<std::string> names = namesIn(dir.path());
    ASSERT_EQ(3u, names.size());
    // Unless the clock turned a second between the two, the second has a suffix.
    std::set<std::string> kept = {contents(dir.file(names[0])), contents(dir.file(names[1]))};
    EXPECT_EQ((std::set<std::string>{"first bad\n", "second bad\n"}), kept);
}

TEST(ScoreStoreTest, AFailureAtAnyStepOfARecordLosesNeitherFileNorGame) {
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 100) << "the record never ran through";
        TempDir dir;
        std::string path = dir.write("scores", TwoGames);
        FailingFiles files;
        ScoreStore store(path, files);
        ASSERT_EQ(1, store.load());
        files.failAt = files.calls + n;
        testing::internal::CaptureStderr();
        EXPECT_EQ(2, store.record(game(500)));
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ((std::vector<int>{900, 500, 400}), scoresOf(store.table()));
        std::vector<int> inFile = scoresIn(path);
        EXPECT_TRUE(inFile == (std::vector<int>{900, 400}) ||
                    inFile == (std::vector<int>{900, 500, 400}))
            << "failed " << files.failed;
        // No temporary left; the lock file is missing when it could not be made.
        for (const std::string& name : namesIn(dir.path())) {
            EXPECT_TRUE(name == "scores" || name == "scores.lock")
                << name << ", failed " << files.failed;
        }
        if (files.failed.empty()) {
            EXPECT_EQ("", said);
            break;
        }
        EXPECT_LE(lineCount(said), 1) << said;

        // The next game brings the one that was not saved along.
        files.failAt = 0;
        EXPECT_EQ(4, store.record(game(100)));
        EXPECT_EQ((std::vector<int>{900, 500, 400, 100}), scoresIn(path))
            << "failed " << files.failed;
    }
}

// Without a home, in a folder that cannot be written and in one of mode 0500:
// the typed tests in tests/game/SavedStoresTest.cpp, with the settings' store.

// A folder the player may read but not write in, as root sees none: every
// call that would make, change or rename a file in it is refused.
class ReadOnlyFolder : public FileLayer {
public:
    int open(const char* path, int flags, int mode) override {
        if (flags & (O_WRONLY | O_RDWR | O_CREAT)) {
            errno = EACCES;
            return -1;
        }
        return FileLayer::open(path, flags, mode);
    }
    int rename(const char*, const char*) override {
        errno = EACCES;
        return -1;
    }
};

TEST(ScoreStoreTest, ABadFileThatCannotBeSetAsideIsNeverWrittenOver) {
    TempDir dir;
    std::string path = dir.write("scores", "not a table\n");
    ReadOnlyFolder files;
    ScoreStore store(path, files);
    testing::internal::CaptureStderr();
    EXPECT_EQ(0, store.load());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, lineCount(said)) << said;
    EXPECT_NE(std::string::npos, said.find("could not be set aside")) << said;

    testing::internal::CaptureStderr();
    EXPECT_EQ(1, store.record(game(300)));
    EXPECT_EQ(2, store.record(game(200)));
    EXPECT_EQ(1, lineCount(testing::internal::GetCapturedStderr()));
    EXPECT_EQ((std::vector<int>{300, 200}), scoresOf(store.table()));
    EXPECT_EQ("not a table\n", contents(path));
    EXPECT_EQ(std::vector<std::string>{"scores"}, namesIn(dir.path()));
}

TEST(ScoreStoreTest, TwoCopiesRecordingAtOnceLoseNoGame) {
    TempDir dir;
    std::string path = dir.file("trimarble/scores");
    constexpr int Games = 100;
    constexpr int Capacity = 2 * Games;
    pid_t copies[2];
    for (int copy = 0; copy < 2; ++copy) {
        copies[copy] = fork();
        ASSERT_GE(copies[copy], 0);
        if (copies[copy] == 0) {
            ScoreStore store(path, FileLayer::system(), Capacity);
            store.load();
            int recorded = 0;
            for (int i = 1; i <= Games; ++i) {
                recorded += store.record(game(copy * 1000 + i)) > 0;
                // The other copy's lock makes a record wait for later
                // frames: these frames take no time, so none gives up.
                while (store.retrySaving(0.0f)) {
                }
            }
            _exit(recorded == Games ? 0 : 1);
        }
    }
    for (pid_t copy : copies) {
        int status = 0;
        ASSERT_EQ(copy, waitpid(copy, &status, 0));
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::vector<int> inFile = scoresIn(path, 1000);
    std::set<int> expected;
    for (int i = 1; i <= Games; ++i) {
        expected.insert(i);
        expected.insert(1000 + i);
    }
    EXPECT_EQ(expected, std::set<int>(inFile.begin(), inFile.end()));
    EXPECT_EQ(static_cast<size_t>(Capacity), inFile.size());
}

TEST(ScoreStoreTest, AnotherCopysGamesJoinTheTable) {
    TempDir dir;
    std::string path = dir.file("scores");
    ScoreStore first(path, FileLayer::system());
    ScoreStore second(path, FileLayer::system());
    first.load();
    second.load();
    EXPECT_EQ(1, first.record(game(100)));
    EXPECT_EQ(1, second.record(game(200)));
    EXPECT_EQ(2, first.record(game(150)));
    EXPECT_EQ((std::vector<int>{200, 150, 100}), scoresOf(first.table()));
    EXPECT_EQ((std::vector<int>{200, 100}), scoresOf(second.table()));
    EXPECT_EQ((std::vector<int>{200, 150, 100}), scoresIn(path));
}

// --- the best game's recording ---

// A recording that decodes: a few action changes over frames of a sixtieth.
Replay recordingOf(int score, int frames = 120) {
    Replay game;
    game.seed = 7u + static_cast<uint32_t>(score);
    game.frameDts.assign(static_cast<size_t>(frames), 1.0f / 60.0f);
    game.changes.push_back(ActionChange{3, 0, ActionSet::bitOf(Action::Left)});
    game.changes.push_back(ActionChange{9, 0, ActionSet::bitOf(Action::Help)});
    game.changes.push_back(ActionChange{9, Replay::FocusPlayer, 1});
    game.finalScore = score;
    game.wellDigest = 0x51ab00u + static_cast<uint64_t>(score);
    return game;
}

// The recording a store gives as file bytes, or "none".
std::string bestOf(ScoreStore& store) {
    Replay game;
    return store.bestGame(&game) ? encodeReplay(game) : "none";
}

TEST(ScoreStoreTest, TheBestGameIsKeptBesideTheScoresAndReadAtTheNextStart) {
    // One long enough that its file is larger than any scores file.
    for (int frames : {12, 120, 40000}) {
        TempDir dir;
        std::string path = dir.write("scores", TwoGames);
        ScoreStore store(path, FileLayer::system());
        ASSERT_EQ(1, store.load());
        EXPECT_EQ("none", bestOf(store));
        Replay game = recordingOf(1200, frames);
        ASSERT_EQ(1, store.record(ScoreEntry{1200, 2, 30, 20261214}));
        EXPECT_EQ(1, store.keepBestGame(game));
        EXPECT_EQ(encodeReplay(game), bestOf(store));
        EXPECT_EQ(encodeReplay(game), contents(dir.file("best-game")));
        EXPECT_EQ((std::vector<std::string>{"best-game", "scores", "scores.lock"}),
                  namesIn(dir.path()));

        ScoreStore next(path, FileLayer::system());
        testing::internal::CaptureStderr();
        ASSERT_EQ(1, next.load());
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        EXPECT_EQ(encodeReplay(game), bestOf(next)) << frames << " frames";
    }
}

// A recording is shown only while its score is the best of the table: one
// left from an older best, or of a game the table never kept, is not.
TEST(ScoreStoreTest, ARecordingThatIsNotOfTheBestScoreIsNotShown) {
    struct Case {
        int recorded;
        const char* table;
        int shown;
    };
    const Case cases[] = {
        {900, "900 3 40 2026-12-01\n400 1 20 2026-12-02\n", 1},
        {400, "900 3 40 2026-12-01\n400 1 20 2026-12-02\n", 0},
        {901, "900 3 40 2026-12-01\n", 0},
        {900, "", 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        std::string path =
            dir.write("scores", std::string("trimarble scores 1\n") + c.table + "end\n");
        dir.write("best-game", encodeReplay(recordingOf(c.recorded)));
        ScoreStore store(path, FileLayer::system());
        store.load();
        EXPECT_EQ(c.shown ? encodeReplay(recordingOf(c.recorded)) : "none", bestOf(store))
            << c.recorded << " over " << c.table;
        EXPECT_EQ(encodeReplay(recordingOf(c.recorded)), contents(dir.file("best-game")))
            << "a stale recording stays where it is";
    }
}

TEST(ScoreStoreTest, ABadRecordingIsSetAsideWithItsBytesAndThereIsNone) {
    const std::string good = encodeReplay(recordingOf(900));
    std::string flipped = good;
    flipped[40] ^= 0x10;
    std::string newer = good;
    newer[8] = 3;
    const std::string bad[] = {
        "",
        "not a recording at all",
        good.substr(0, good.size() - 1),
        good + "x",
        flipped,
        newer,
        std::string("TMBLRPLY\0\0", 10),
        // Larger than any recording, as a sparse file of zeros.
        std::string(),
    };
    const std::regex asideName("best-game\\.bad-\\d{8}-\\d{6}");
    for (size_t i = 0; i < sizeof bad / sizeof bad[0]; ++i) {
        TempDir dir;
        std::string path = dir.write("scores", TwoGames);
        std::string gamePath = dir.write("best-game", bad[i]);
        if (i == sizeof bad / sizeof bad[0] - 1) {
            ASSERT_EQ(0, truncate(gamePath.c_str(), static_cast<off_t>(MaxReplayBytes) + 1));
        }
        ScoreStore store(path, FileLayer::system());
        testing::internal::CaptureStderr();
        EXPECT_EQ(1, store.load());
        std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ("none", bestOf(store)) << "case " << i;

        std::vector<std::string> names = namesIn(dir.path());
        ASSERT_EQ(3u, names.size()) << "case " << i;
        EXPECT_TRUE(std::regex_match(names[0], asideName)) << names[0];
        EXPECT_EQ((std::vector<std::string>{"scores", "scores.lock"}),
                  std::vector<std::string>(names.begin() + 1, names.end()));
        if (i < sizeof bad / sizeof bad[0] - 1) {
            EXPECT_EQ(bad[i], contents(dir.file(names[0]))) << "case " << i;
        }
        EXPECT_EQ(1, lineCount(said)) << said;
        EXPECT_NE(std::string::npos, said.find(dir.file(names[0]))) << said;
        EXPECT_EQ((std::vector<int>{900, 400}), scoresOf(store.table())) << "the scores stay";

        // The next best game is kept in a file of its own.
        ASSERT_EQ(1, store.record(game(1000)));
        EXPECT_EQ(1, store.keepBestGame(recordingOf(1000)));
        EXPECT_EQ(encodeReplay(recordingOf(1000)), contents(gamePath));
    }
}

// Another copy of the game may have recorded a better game since this one
// was recorded: its recording stays, and this copy shows it once its table
// holds that game.
TEST(ScoreStoreTest, AGameBeatenByAnotherCopysMeanwhileIsNotKept) {
    TempDir dir;
    std::string path = dir.file("scores");
    ScoreStore first(path, FileLayer::system());
    ScoreStore second(path, FileLayer::system());
    first.load();
    second.load();
    ASSERT_EQ(1, first.record(game(500)));
    ASSERT_EQ(1, second.record(game(900)));
    ASSERT_EQ(1, second.keepBestGame(recordingOf(900)));
    EXPECT_EQ(0, first.keepBestGame(recordingOf(500)));
    EXPECT_EQ(encodeReplay(recordingOf(900)), contents(dir.file("best-game")));
    EXPECT_EQ("none", bestOf(first)) << "its table does not hold that game yet";
    first.record(game(100));
    EXPECT_EQ(encodeReplay(recordingOf(900)), bestOf(first));

    // Nor is one the file's table does not hold as its best at all.
    EXPECT_EQ(0, first.keepBestGame(recordingOf(950)));
    EXPECT_EQ(encodeReplay(recordingOf(900)), contents(dir.file("best-game")));
}

TEST(ScoreStoreTest, AFailureAtAnyStepOfKeepingTheBestGameLosesNeitherRecording) {
    const std::string older = encodeReplay(recordingOf(900));
    const std::string newer = encodeReplay(recordingOf(1500, 3000));
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 100) << "the keep never ran through";
        TempDir dir;
        std::string path = dir.write("scores", TwoGames);
        std::string gamePath = dir.write("best-game", older);
        FailingFiles files;
        ScoreStore store(path, files);
        ASSERT_EQ(1, store.load());
        ASSERT_EQ(1, store.record(game(1500)));
        files.failAt = files.calls + n;
        testing::internal::CaptureStderr();
        EXPECT_EQ(1, store.keepBestGame(recordingOf(1500, 3000)));
        std::string said = testing::internal::GetCapturedStderr();
        std::string inFile = contents(gamePath);
        EXPECT_TRUE(inFile == older || inFile == newer) << "failed " << files.failed;
        EXPECT_EQ(newer, bestOf(store)) << "held for the run, failed " << files.failed;
        for (const std::string& name : namesIn(dir.path())) {
            EXPECT_TRUE(name == "scores" || name == "scores.lock" || name == "best-game")
                << name << ", failed " << files.failed;
        }
        if (files.failed.empty()) {
            EXPECT_EQ("", said);
            EXPECT_EQ(newer, inFile);
            break;
        }
        EXPECT_LE(lineCount(said), 1) << said;

        // The next best game goes in whole.
        files.failAt = 0;
        ASSERT_EQ(1, store.record(game(2000)));
        EXPECT_EQ(1, store.keepBestGame(recordingOf(2000)));
        EXPECT_EQ(encodeReplay(recordingOf(2000)), contents(gamePath)) << "failed " << files.failed;
    }
}

TEST(ScoreStoreTest, WithoutAHomeTheBestGameHoldsForTheRun) {
    ScoreStore store("", FileLayer::system());
    store.load();
    testing::internal::CaptureStderr();
    store.record(game(300));
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(0, store.keepBestGame(recordingOf(200)));
    EXPECT_EQ("none", bestOf(store));
    EXPECT_EQ(1, store.keepBestGame(recordingOf(300)));
    EXPECT_EQ(encodeReplay(recordingOf(300)), bestOf(store));
}

}  // namespace

namespace {

// Holds the scores' lock as another copy of the game would, until reset.
class OtherCopysLock {
public:
    explicit OtherCopysLock(const std::string& lockPath)
        : fd(open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600)) {
        EXPECT_EQ(0, flock(fd, LOCK_EX | LOCK_NB));
    }
    ~OtherCopysLock() { reset(); }
    void reset() {
        if (fd >= 0) {
            close(fd);
            fd = -1;
        }
    }

private:
    int fd;
};

}  // namespace

// While another copy holds the lock, a game over answers at once from this
// run's table; each later frame tries again, and once the lock is free the
// game and its recording are saved, the recording after the scores.
TEST(ScoreStoreTest, ALockHeldElsewhereDelaysTheSaveButNoFrame) {
    TempDir dir;
    std::string path = dir.write("scores", TwoGames);
    ScoreStore store(path, FileLayer::system());
    ASSERT_EQ(1, store.load());
    OtherCopysLock other(path + ".lock");
    testing::internal::CaptureStderr();
    EXPECT_EQ(1, store.record(game(1000)));
    EXPECT_EQ(1, store.keepBestGame(recordingOf(1000)));
    EXPECT_EQ((std::vector<int>{1000, 900, 400}), scoresOf(store.table()));
    EXPECT_EQ(encodeReplay(recordingOf(1000)), bestOf(store));
    for (int frame = 0; frame < 60; ++frame) {
        EXPECT_EQ(1, store.retrySaving(1.0f / 60.0f)) << "frame " << frame;
    }
    EXPECT_EQ(TwoGames, contents(path)) << "nothing is written under another's lock";
    EXPECT_NE(0, access(dir.file("best-game").c_str(), F_OK));

    other.reset();
    EXPECT_EQ(0, store.retrySaving(1.0f / 60.0f));
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
    EXPECT_EQ((std::vector<int>{1000, 900, 400}), scoresIn(path));
    EXPECT_EQ(encodeReplay(recordingOf(1000)), contents(dir.file("best-game")));
    EXPECT_EQ(0, store.retrySaving(1.0f / 60.0f)) << "nothing waits any more";
}

// A lock never let go: after a while of frames the store says so once and
// holds the games; the next game's save takes them along.
TEST(ScoreStoreTest, ALockNeverLetGoIsGivenUpAndTheNextGameSavesAll) {
    TempDir dir;
    std::string path = dir.write("scores", TwoGames);
    ScoreStore store(path, FileLayer::system());
    ASSERT_EQ(1, store.load());
    OtherCopysLock other(path + ".lock");
    testing::internal::CaptureStderr();
    EXPECT_EQ(1, store.record(game(1000)));
    EXPECT_EQ(1, store.keepBestGame(recordingOf(1000)));
    int frames = 0;
    while (store.retrySaving(0.25f)) {
        ASSERT_LT(++frames, 100) << "it never gave up";
    }
    EXPECT_GE(frames * 0.25f + 0.25f, ScoreStore::LockPatience);
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, lineCount(said)) << said;
    EXPECT_NE(std::string::npos, said.find(path + ".lock")) << said;
    EXPECT_EQ(TwoGames, contents(path));
    EXPECT_EQ((std::vector<int>{1000, 900, 400}), scoresOf(store.table()));

    other.reset();
    EXPECT_EQ(3, store.record(game(500)));
    EXPECT_EQ((std::vector<int>{1000, 900, 500, 400}), scoresIn(path));
    EXPECT_NE(0, access(dir.file("best-game").c_str(), F_OK))
        << "the recording of a game saved later is not the file's to hold";
}

// With a scores file it cannot read, the game leaves the scores alone, and
// the best game too: a recording the table on disk does not name first is
// never written over the one it does.
TEST(ScoreStoreTest, TheBestGameIsWrittenOnlyWhenTheScoresOnDiskNameIt) {
    struct Case {
        const char* name;
        const char* refusedOpen;  // the file whose reading is refused, or ""
        int bestWritten;
    };
    const Case cases[] = {
        {"scores readable", "", 1},
        {"scores unreadable", "scores", 0},
        {"scores folder unwritable", "scores.lock", 0},
    };
    const std::string table = "trimarble scores 1\n2 1 3 2026-12-01\nend\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string path = dir.write("scores", table);
        std::string gamePath = dir.write("best-game", encodeReplay(recordingOf(2)));
        struct Refusing : FileLayer {
            std::string refused;
            int open(const char* name, int flags, int mode) override {
                if (refused == name) {
                    errno = EACCES;
                    return -1;
                }
                return FileLayer::open(name, flags, mode);
            }
        } files;
        ScoreStore store(path, files);
        testing::internal::CaptureStderr();
        store.load();
        files.refused = c.refusedOpen[0] ? dir.file(c.refusedOpen) : "";
        ASSERT_EQ(1, store.record(game(3)));
        EXPECT_EQ(1, store.keepBestGame(recordingOf(3))) << "the run's best game";
        testing::internal::GetCapturedStderr();
        EXPECT_EQ(encodeReplay(recordingOf(3)), bestOf(store));
        EXPECT_EQ(encodeReplay(recordingOf(c.bestWritten ? 3 : 2)), contents(gamePath));
        EXPECT_EQ(c.bestWritten ? "trimarble scores 2\n3 2 30 2026-12-14\n2 1 3 2026-12-01\n"
                                  "time attack\nend\n"
                                : table,
                  contents(path));
    }
}

// The line after a failure names the path that failed and its real cause.
TEST(ScoreStoreTest, AFailureToSaveNamesTheLockFileOrTheFolder) {
    TempDir dir;
    std::string path = dir.write("scores", TwoGames);
    ASSERT_EQ(0, mkdir((path + ".lock").c_str(), 0700));
    ScoreStore store(path, FileLayer::system());
    ASSERT_EQ(1, store.load());
    testing::internal::CaptureStderr();
    EXPECT_EQ(1, store.record(game(1000)));
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(1, lineCount(said)) << said;
    EXPECT_NE(std::string::npos, said.find(path + ".lock: " + std::strerror(EISDIR))) << said;
    EXPECT_EQ(TwoGames, contents(path));
}

TEST(ScoreStoreTest, LeftoversOfACrashedWriteAreRemovedAtTheStart) {
    TempDir dir;
    const std::string gone = std::to_string(goneProcessId());
    std::string path = dir.write("scores", TwoGames);
    dir.write("scores.new-" + gone + "-1", "trimarble scores 1\n");
    dir.write("best-game.new-" + gone + "-2", "TMBL");
    ScoreStore store(path, FileLayer::system());
    testing::internal::CaptureStderr();
    ASSERT_EQ(1, store.load());
    std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(2, lineCount(said)) << said;
    EXPECT_EQ(std::vector<std::string>{"scores"}, namesIn(dir.path()));
}

namespace {

// The scores of one kind's table in a file, read as the game reads it.
std::vector<int> scoresIn(const std::string& path, GameKind kind) {
    ScoreTables tables;
    if (parseScores(contents(path), &tables) != ScoresRead) {
        return {-1};
    }
    return scoresOf(tables.of(kind));
}

Replay timeAttackRecordingOf(int score) {
    Replay game = recordingOf(score);
    game.mode = Replay::TimeAttackMode;
    return game;
}

std::string bestOf(ScoreStore& store, GameKind kind) {
    Replay game;
    return store.bestGame(&game, kind) ? encodeReplay(game) : "none";
}

}  // namespace

// A scores file of the older version is read as it is, its games endless
// games; the first time-attack game ranks in a table of its own, and the file
// then holds both tables, which the next start reads back.
TEST(ScoreStoreTest, TimeAttackGamesRankInATableOfTheirOwn) {
    TempDir dir;
    std::string path = dir.write("scores", TwoGames);
    ScoreStore store(path, FileLayer::system());
    testing::internal::CaptureStderr();
    ASSERT_EQ(1, store.load());
    EXPECT_EQ("", testing::internal::GetCapturedStderr()) << "an older file is not bad";
    EXPECT_EQ((std::vector<int>{900, 400}), scoresOf(store.table(GameKind::Endless)));
    EXPECT_EQ(0, store.table(GameKind::TimeAttack).count());
    EXPECT_EQ(TwoGames, contents(path)) << "read, not rewritten";

    struct Step {
        GameKind kind;
        int score;
        int rank;
    };
    const Step steps[] = {
        {GameKind::TimeAttack, 500, 1},  // below the endless 900, first of its own
        {GameKind::TimeAttack, 300, 2}, {GameKind::Endless, 500, 2},
        {GameKind::TimeAttack, 950, 1}, {GameKind::Endless, 100, 4},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(step.rank, store.record(game(step.score), step.kind)) << step.score;
    }
    const std::vector<int> endless{900, 500, 400, 100};
    const std::vector<int> timeAttack{950, 500, 300};
    EXPECT_EQ(endless, scoresOf(store.table(GameKind::Endless)));
    EXPECT_EQ(timeAttack, scoresOf(store.table(GameKind::TimeAttack)));
    EXPECT_EQ(endless, scoresIn(path, GameKind::Endless));
    EXPECT_EQ(timeAttack, scoresIn(path, GameKind::TimeAttack));
    EXPECT_EQ(0u, contents(path).find("trimarble scores 2\n"));

    ScoreStore next(path, FileLayer::system());
    ASSERT_EQ(1, next.load());
    EXPECT_EQ(endless, scoresOf(next.table(GameKind::Endless)));
    EXPECT_EQ(timeAttack, scoresOf(next.table(GameKind::TimeAttack)));

    // Another copy's games of both kinds join this one's tables.
    EXPECT_EQ(1, next.record(game(2000), GameKind::TimeAttack));
    EXPECT_EQ(5, store.record(game(50), GameKind::Endless));
    EXPECT_EQ((std::vector<int>{2000, 950, 500, 300}), scoresOf(store.table(GameKind::TimeAttack)));
    EXPECT_EQ((std::vector<int>{900, 500, 400, 100, 50}), scoresIn(path, GameKind::Endless));
}

// Each table keeps its own ten, ranked apart.
TEST(ScoreStoreTest, EachTableKeepsItsOwnTenBest) {
    TempDir dir;
    ScoreStore store(dir.file("scores"), FileLayer::system());
    store.load();
    for (int i = 1; i <= 12; ++i) {
        EXPECT_EQ(1, store.record(game(i * 10), GameKind::Endless));
        EXPECT_EQ(1, store.record(game(i * 1000), GameKind::TimeAttack));
    }
    EXPECT_EQ(0, store.record(game(5), GameKind::TimeAttack)) << "below the last of ten";
    EXPECT_EQ(10, store.record(game(3500), GameKind::TimeAttack));
    EXPECT_EQ(10u, scoresIn(dir.file("scores"), GameKind::Endless).size());
    EXPECT_EQ(120, store.table(GameKind::Endless).bestScore());
    EXPECT_EQ(30, store.table(GameKind::Endless).entry(9).score);
    EXPECT_EQ(3500, store.table(GameKind::TimeAttack).entry(9).score);
}

// The best time-attack game is kept in best-time-attack beside best-game,
// each read back at the next start for its own table; a recording of the
// wrong kind in either file is set aside, never played as the other.
TEST(ScoreStoreTest, TheBestTimeAttackGameIsKeptApart) {
    TempDir dir;
    std::string path = dir.write("scores", TwoGames);
    ScoreStore store(path, FileLayer::system());
    ASSERT_EQ(1, store.load());
    const Replay timed = timeAttackRecordingOf(700);
    ASSERT_EQ(1, store.record(ScoreEntry{700, 2, 30, 20261214}, GameKind::TimeAttack));
    EXPECT_EQ(1, store.keepBestGame(timed));
    EXPECT_EQ(encodeReplay(timed), contents(dir.file("best-time-attack")));
    EXPECT_EQ(encodeReplay(timed), bestOf(store, GameKind::TimeAttack));
    EXPECT_EQ("none", bestOf(store, GameKind::Endless)) << "700 is not the endless table's";

    const Replay endless = recordingOf(1200);
    ASSERT_EQ(1, store.record(ScoreEntry{1200, 2, 30, 20261214}, GameKind::Endless));
    EXPECT_EQ(1, store.keepBestGame(endless));
    EXPECT_EQ(encodeReplay(endless), contents(dir.file("best-game")));
    EXPECT_EQ(encodeReplay(timed), contents(dir.file("best-time-attack"))) << "left alone";

    // A time-attack game that is not its table's best keeps nothing, even
    // with a score above the endless table's best.
    ASSERT_EQ(2, store.record(ScoreEntry{600, 2, 30, 20261214}, GameKind::TimeAttack));
    EXPECT_EQ(0, store.keepBestGame(timeAttackRecordingOf(600)));
    EXPECT_EQ(encodeReplay(timed), contents(dir.file("best-time-attack")));

    ScoreStore next(path, FileLayer::system());
    ASSERT_EQ(1, next.load());
    EXPECT_EQ(encodeReplay(endless), bestOf(next, GameKind::Endless));
    EXPECT_EQ(encodeReplay(timed), bestOf(next, GameKind::TimeAttack));

    // Each file swapped for the other's kind: both set aside, none shown.
    dir.write("best-game", encodeReplay(timeAttackRecordingOf(1200)));
    dir.write("best-time-attack", encodeReplay(recordingOf(700)));
    ScoreStore swapped(path, FileLayer::system());
    testing::internal::CaptureStderr();
    ASSERT_EQ(1, swapped.load());
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(2, lineCount(said)) << said;
    EXPECT_EQ("none", bestOf(swapped, GameKind::Endless));
    EXPECT_EQ("none", bestOf(swapped, GameKind::TimeAttack));
    EXPECT_FALSE(FileLayer::system().exists(dir.file("best-game").c_str()));
    EXPECT_FALSE(FileLayer::system().exists(dir.file("best-time-attack").c_str()));
}
