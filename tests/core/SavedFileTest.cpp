/*
 * Checks how saved files are read, replaced and locked, mostly against real files in a temporary
 * folder. A write goes to a temporary file beside the target, which is then renamed over it, so
 * that a failure leaves either the old bytes or the new ones. File calls go through a FileLayer:
 * the system's own for plain cases, or FailingFiles to make a chosen call fail. Functions answer a
 * status, and a SavedFileReport adds the path, the error and the kind of file behind a failure.
 */
#include "core/SavedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "tests/support/FailingFiles.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/GoneProcess.h"
#include "tests/support/TempDir.h"

namespace {

// Answers the permission bits alone, without the file type, or -1 if the path cannot be examined.
// It follows links, unlike kindAt.
int modeOf(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
}

// What stands at a path, without following a link.
int kindAt(const std::string& path) {
    FileFacts facts;
    return FileLayer::system().describePath(path.c_str(), &facts) == 0 ? facts.kind : -1;
}

// Puts something other than a regular file at path; answers 0 when this
// machine does not let the test make it.
int makeNonFile(int kind, const std::string& path) {
    switch (kind) {
        case FileKindFifo:
            return mkfifo(path.c_str(), 0644) == 0;
        case FileKindFolder:
            return mkdir(path.c_str(), 0755) == 0;
        case FileKindCharacterDevice:
            // The same device as /dev/null, made in the test's own folder.
            return geteuid() == 0 && mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
        case FileKindSocket: {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            // The path must fit into sun_path with its closing zero, so a path of exactly that
            // size is refused too, before strcpy would run past the end.
            if (path.size() >= sizeof address.sun_path) {
                return 0;
            }
            std::strcpy(address.sun_path, path.c_str());
            int fd = socket(AF_UNIX, SOCK_STREAM, 0);
            int made =
                fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
            // Closing the socket does not remove its name from the folder, so the path still shows
            // a socket afterwards.
            close(fd);
            return made;
        }
        default:
            return 0;
    }
}

constexpr int NonFileKinds[] = {FileKindFifo, FileKindFolder, FileKindCharacterDevice,
                                FileKindSocket};

TEST(SavedFileTest, AFailureAtAnyStepLeavesTheOldFileOrTheNewOneAndNoTemporary) {
    // Each run fails one more call into the write, until one runs through.
    const std::string before = "the old table\n";
    const std::string after = "the new table, longer than the old one\n";
    std::set<std::string> failedCalls;
    // Has no end condition of its own: n rises until a run makes fewer than n calls and nothing is
    // made to fail. The limit of 100 stops a write that never gets there.
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 100) << "the write never ran through";
        // A new folder for each run, so that what one failure leaves behind cannot affect the
        // next.
        TempDir dir;
        std::string path = dir.write("scores", before);
        FailingFiles files;
        files.failAt = n;
        SavedFileReport report;
        // Neither 0 nor 1, so the checks for 1 below hold only if the write has set it.
        report.replaced = -1;
        int written = writeSavedFile(files, path, after, &report);
        const int replaced = report.replaced;
        if (files.failed.empty()) {
            EXPECT_EQ(1, written);
            EXPECT_EQ(after, contents(path));
            break;
        }
        // Remembers which calls were hit, for the check after the loop.
        failedCalls.insert(files.failed);
        std::string now = contents(path);
        // Only closing the folder, once all is done, may fail unheeded.
        EXPECT_EQ(written, files.failed == "close" && replaced == 1) << "failed " << files.failed;
        EXPECT_TRUE(now == before || now == after) << "failed " << files.failed << ": " << now;
        // written and replaced answer different questions: replaced must tell which bytes stand at
        // the path, also in a run where written is 0.
        EXPECT_EQ(replaced == 1, now == after) << "failed " << files.failed;
        // The target alone may remain: a temporary file left after a failure would appear here as
        // a second name.
        EXPECT_EQ(std::vector<std::string>{"scores"}, namesIn(dir.path()))
            << "failed " << files.failed;
    }
    // Guards the test itself: if the write stopped using one of these calls, the loop would still
    // pass while checking less.
    for (const char* step : {"mkdir", "describePath", "open", "setMode", "write", "fsync", "close",
                             "rename", "openFolder"}) {
        EXPECT_EQ(1u, failedCalls.count(step)) << step << " was never made to fail";
    }
}

TEST(SavedFileTest, AFirstWriteThatFailsLeavesNoFile) {
    for (int n = 1; n < 100; ++n) {
        TempDir dir;
        // Neither folder exists yet, so making them is among the steps that can fail.
        std::string path = dir.file("new/folder/settings");
        FailingFiles files;
        files.failAt = n;
        SavedFileReport report;
        writeSavedFile(files, path, "music = off\n", &report);
        if (files.failed.empty()) {
            break;
        }
        // There is no old file to fall back on: either the new one is complete or nothing stands
        // at the path, and never a partial file.
        if (report.replaced) {
            EXPECT_EQ("music = off\n", contents(path)) << "failed " << files.failed;
        } else {
            EXPECT_NE(0, access(path.c_str(), F_OK)) << "failed " << files.failed;
        }
        // Looks at the folder and not just the path, since a forgotten temporary file would have
        // another name.
        std::vector<std::string> left = namesIn(dir.file("new/folder"));
        EXPECT_TRUE(left.empty() || left == std::vector<std::string>{"settings"})
            << "failed " << files.failed << ": " << (left.empty() ? "" : left[0]);
    }
}

TEST(SavedFileTest, WritesAllThroughShortAndInterruptedWrites) {
    TempDir dir;
    std::string path = dir.file("scores");
    std::string bytes;
    for (int i = 0; i < 2000; ++i) {
        // The letters repeat every 26 bytes, which is no multiple of 7, so a 7-byte piece lost or
        // written twice shifts the rest and shows in the comparison.
        bytes += static_cast<char>('a' + i % 26);
    }
    FailingFiles files;
    // If a call takes no more than 7 bytes, the 2000 bytes need at least 286 calls, each going on
    // where the last one stopped.
    files.writeLimit = 7;
    EXPECT_EQ(1, writeSavedFile(files, path, bytes));
    EXPECT_EQ(bytes, contents(path));
}

TEST(SavedFileTest, MakesPrivateFoldersAndAPrivateFile) {
    TempDir dir;
    std::string path = dir.file("data/trimarble/scores");
    // Both data and data/trimarble are missing, so the write has to make them, and each is checked
    // for its mode below.
    ASSERT_EQ(1, writeSavedFile(FileLayer::system(), path, "x"));
    EXPECT_EQ(0700, modeOf(dir.file("data")));
    EXPECT_EQ(0700, modeOf(dir.file("data/trimarble")));
    EXPECT_EQ(0600, modeOf(path));
}

TEST(SavedFileTest, AFolderThatCannotBeFlushedIsNoFailure) {
    // Some file systems answer EINVAL to fsync on a folder: they need none.
    TempDir dir;
    FailingFiles files;
    files.only = "fsync";
    files.failAt = 2;  // the first is the new file's, the second the folder's
    files.failErrno = EINVAL;
    EXPECT_EQ(1, writeSavedFile(files, dir.file("scores"), "x"));
    // Makes sure that the failure really happened; without it the test would pass even if the
    // folder were never flushed.
    EXPECT_EQ("fsync", files.failed);
}

TEST(SavedFileTest, ReadsAFileUpToTheLimitAndNoLarger) {
    TempDir dir;
    std::string bytes;
    EXPECT_EQ(SavedFileMissing, readSavedFile(FileLayer::system(), dir.file("none"), &bytes));
    // Exactly at the limit, which is still allowed; one more byte below tips it over.
    std::string largest(MaxSavedFileBytes, 'x');
    EXPECT_EQ(SavedFileRead, readSavedFile(FileLayer::system(), dir.write("a", largest), &bytes));
    EXPECT_EQ(largest, bytes);
    // Marks the output, so the failing reads that follow can be seen to leave it alone.
    bytes = "kept";
    EXPECT_EQ(SavedFileTooLarge,
              readSavedFile(FileLayer::system(), dir.write("b", largest + "y"), &bytes));
    EXPECT_EQ(SavedFileNotRegular, readSavedFile(FileLayer::system(), dir.path(), &bytes));
    EXPECT_EQ("kept", bytes);

    FailingFiles files;
    files.only = "read";
    // File "a" was read without trouble above, so the failing read call is the only reason for
    // this status.
    files.failAt = 1;
    EXPECT_EQ(SavedFileUnreadable, readSavedFile(files, dir.file("a"), &bytes));
    EXPECT_EQ("kept", bytes);
}

// A caller with larger files (a game's recording) gives its own cap; it
// holds exactly, on either side of the default one.
TEST(SavedFileTest, ACallersOwnCapHoldsExactly) {
    struct Case {
        size_t cap;
        size_t size;
        int status;
    };
    // The third row lies between the default cap and the caller's, so it fails if the default is
    // still applied. A cap of 0 is a real cap and not "no limit": it lets an empty file through
    // and refuses a single byte.
    const Case cases[] = {
        {MaxSavedFileBytes * 4, MaxSavedFileBytes * 4, SavedFileRead},
        {MaxSavedFileBytes * 4, MaxSavedFileBytes * 4 + 1, SavedFileTooLarge},
        {MaxSavedFileBytes * 4, MaxSavedFileBytes + 1, SavedFileRead},
        {100, 100, SavedFileRead},
        {100, 101, SavedFileTooLarge},
        {0, 0, SavedFileRead},
        {0, 1, SavedFileTooLarge},
    };
    TempDir dir;
    for (const Case& c : cases) {
        std::string written(c.size, 'r');
        std::string bytes = "kept";
        EXPECT_EQ(c.status,
                  readSavedFile(FileLayer::system(), dir.write("r", written), &bytes, c.cap))
            << c.size << " bytes under a cap of " << c.cap;
        // Bytes are handed over only on success; a refused file must leave the earlier contents.
        EXPECT_EQ(c.status == SavedFileRead ? written : "kept", bytes);
    }
}

TEST(SavedFileTest, TheLockKeepsOthersOutUntilItGoes) {
    TempDir dir;
    std::string lockPath = dir.file("scores.lock");
    // flock belongs to the open file and not to the process, so a second open in the same process
    // competes for the lock just as another program would.
    int other = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    {
        // The block ends the lock's life: its destructor must let go, or the flock after the block
        // would fail.
        SavedFileLock lock(FileLayer::system(), lockPath);
        ASSERT_EQ(1, lock.held());
        EXPECT_EQ(-1, flock(other, LOCK_EX | LOCK_NB));
        EXPECT_EQ(EWOULDBLOCK, errno);
    }
    EXPECT_EQ(0, flock(other, LOCK_EX | LOCK_NB));
    close(other);
}

// A FIFO would hold a blocking open forever; each of these is named for
// what it is, left as it stands, and never replaced.
TEST(SavedFileTest, OnlyARegularFileIsReadOrReplaced) {
    for (int kind : NonFileKinds) {
        // Runs each kind twice, once named directly and once through a link, since a check of the
        // link alone would miss what it leads to.
        for (int throughLink : {0, 1}) {
            TempDir dir;
            std::string thing = dir.file("thing");
            if (!makeNonFile(kind, thing)) {
                continue;  // a device needs root
            }
            std::string path = thing;
            if (throughLink) {
                path = dir.file("settings");
                // A relative target is resolved from the link's own folder, so "thing" is the file
                // beside it.
                ASSERT_EQ(0, symlink("thing", path.c_str()));
            }
            SCOPED_TRACE(std::string(fileKindName(kind)) + (throughLink ? " behind a link" : ""));
            std::string bytes = "kept";
            SavedFileReport report;
            EXPECT_EQ(SavedFileNotRegular,
                      readSavedFile(FileLayer::system(), path, &bytes, MaxSavedFileBytes, &report));
            EXPECT_EQ("kept", bytes);
            EXPECT_EQ(kind, report.kind);
            EXPECT_NE(std::string::npos, report.cause().find(fileKindName(kind))) << report.cause();

            // Starts from an empty report, so that the values of the read before cannot satisfy
            // the checks on the write.
            report = SavedFileReport();
            EXPECT_EQ(0, writeSavedFile(FileLayer::system(), path, "new\n", &report));
            EXPECT_EQ(0, report.replaced);
            // The report names the thing at the end of the link, not the link that the caller
            // passed.
            EXPECT_EQ(thing, report.path);
            EXPECT_EQ(kind, kindAt(thing));
            // If the new file had been renamed over the link, a regular file would stand here.
            EXPECT_EQ(throughLink ? FileKindLink : kind, kindAt(path));
            std::vector<std::string> expected = {"thing"};
            if (throughLink) {
                // Goes in front because the names are compared in sorted order, and "settings"
                // comes before "thing".
                expected.insert(expected.begin(), "settings");
            }
            EXPECT_EQ(expected, namesIn(dir.path()));

            report = SavedFileReport();
            EXPECT_EQ(0, checkSavedFilePath(FileLayer::system(), path, &report));
            EXPECT_EQ(kind, report.kind);
        }
    }
}

// The size a file claims is checked before a byte is read.
TEST(SavedFileTest, AnOversizedFileIsRefusedUnread) {
    TempDir dir;
    std::string path = dir.file("scores");
    // truncate sets the length to 2 to the power 30 bytes, one gigabyte, without writing any data,
    // so the file claims a size it hardly occupies on disk.
    ASSERT_EQ(0, truncate(dir.write("scores", "").c_str(), 1LL << 30));
    FailingFiles files;
    files.only = "read";
    files.failAt = 1;  // any read would fail the test's expectation below
    std::string bytes = "kept";
    EXPECT_EQ(SavedFileTooLarge, readSavedFile(files, path, &bytes));
    // The status alone could also come from reading up to the cap and then giving up; a count of 0
    // rules that out.
    EXPECT_EQ(0, files.calls);
    EXPECT_EQ("kept", bytes);
}

TEST(SavedFileTest, ARewriteKeepsTheFilesPermissionBits) {
    // The bits have to be carried over to a new file, since the old one is replaced. 0444 works
    // although the file cannot be opened for writing, because a rename needs write permission on
    // the folder only. 0664 has a group write bit that a common umask of 022 would strip if the
    // mode were given just at creation.
    for (int mode : {0600, 0640, 0644, 0444, 0664}) {
        TempDir dir;
        std::string path = dir.write("settings", "old\n");
        ASSERT_EQ(0, chmod(path.c_str(), static_cast<mode_t>(mode)));
        ASSERT_EQ(1, writeSavedFile(FileLayer::system(), path, "new\n"));
        EXPECT_EQ(mode, modeOf(path)) << std::oct << mode;
        EXPECT_EQ("new\n", contents(path));
    }
}

// Dotfile managers keep the real file elsewhere and link to it: the link
// stays, and the file it leads to takes the new bytes, replaced atomically
// beside itself.
TEST(SavedFileTest, ALinkIsWrittenThrough) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> links;  // name, target
        std::string target;                                      // relative to the folder
        int targetExists;
    };
    // The links are made in the order listed. In the dangling case the write must create the file
    // that the link points to.
    const Case cases[] = {
        {"absolute", {{"config/settings", "@store/settings"}}, "store/settings", 1},
        {"relative", {{"config/settings", "../store/settings"}}, "store/settings", 1},
        {"two links",
         {{"config/settings", "../store/link"}, {"store/link", "real"}},
         "store/real",
         1},
        {"dangling", {{"config/settings", "../store/settings"}}, "store/settings", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        ASSERT_EQ(0, mkdir(dir.file("config").c_str(), 0700));
        ASSERT_EQ(0, mkdir(dir.file("store").c_str(), 0700));
        if (c.targetExists) {
            dir.write(c.target, "old\n");
            ASSERT_EQ(0, chmod(dir.file(c.target).c_str(), 0644));
        }
        for (const auto& link : c.links) {
            // A leading '@' stands for the test folder, which gives an absolute target:
            // "@store/settings" becomes the full path of store/settings. Other targets are used as
            // written, so "../store/settings" counts from config, where the link lies, and not
            // from the working folder.
            std::string target =
                link.second[0] == '@' ? dir.file(link.second.substr(1)) : link.second;
            ASSERT_EQ(0, symlink(target.c_str(), dir.file(link.first).c_str()));
        }
        std::string path = dir.file("config/settings");
        ASSERT_EQ(1, writeSavedFile(FileLayer::system(), path, "new\n"));
        EXPECT_EQ(FileKindLink, kindAt(path));
        EXPECT_EQ(FileKindRegular, kindAt(dir.file(c.target)));
        EXPECT_EQ("new\n", contents(dir.file(c.target)));
        // An existing target keeps its 0644, while one created through a dangling link gets the
        // private 0600 of a new file.
        EXPECT_EQ(c.targetExists ? 0644 : 0600, modeOf(dir.file(c.target)));
        // The link's folder gains no other name, neither a temporary file nor a second copy.
        EXPECT_EQ(std::vector<std::string>{"settings"}, namesIn(dir.file("config")));
        std::string bytes;
        EXPECT_EQ(SavedFileRead, readSavedFile(FileLayer::system(), path, &bytes));
        EXPECT_EQ("new\n", bytes);
    }
}

TEST(SavedFileTest, ALoopOfLinksIsRefused) {
    TempDir dir;
    std::string path = dir.file("settings");
    // settings leads to other and other back to settings, so following them never reaches a file.
    ASSERT_EQ(0, symlink("other", path.c_str()));
    ASSERT_EQ(0, symlink("settings", dir.file("other").c_str()));
    SavedFileReport report;
    EXPECT_EQ(0, writeSavedFile(FileLayer::system(), path, "new\n", &report));
    EXPECT_EQ(ELOOP, report.error);
    // Both links are still there and nothing was added beside them.
    EXPECT_EQ((std::vector<std::string>{"other", "settings"}), namesIn(dir.path()));
}

// --record checks its file before a game is played. The permission cases
// fail through the file layer too, since root may write anywhere.
TEST(SavedFileTest, APathIsCheckedForWritingBeforehand) {
    struct Case {
        const char* name;
        const char* setUp;  // "", "file", "read-only", "no folder"
        const char* failing;
        int ok;
        const char* failedName;  // the path the report names, under the folder
    };
    // A file that does not exist yet is judged by its folder, so the refusing folder itself is
    // named. For a file that exists, the file is named.
    const Case cases[] = {
        {"a new file", "", "", 1, ""},
        {"a writable file", "file", "", 1, ""},
        {"a read-only file", "read-only", "", 0, "game.rec"},
        {"a missing folder", "no folder", "", 0, "missing"},
        {"a folder that refuses", "", "access", 0, ""},
        {"a file that refuses", "file", "access", 0, "game.rec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        std::string setUp = c.setUp;
        std::string path = dir.file(setUp == "no folder" ? "missing/game.rec" : "game.rec");
        if (setUp == "file" || setUp == "read-only") {
            dir.write("game.rec", "old");
            ASSERT_EQ(0, chmod(path.c_str(), setUp == "file" ? 0644 : 0444));
        }
        FailingFiles files;
        if (c.failing[0]) {
            files.only = c.failing;
            files.failAt = 1;
            // Keeps the refusal standing, so that a second access call could not turn it into a
            // success.
            files.failForever = 1;
            files.failErrno = EACCES;
        }
        SavedFileReport report;
        EXPECT_EQ(c.ok, checkSavedFilePath(files, path, &report)) << report.cause();
        if (!c.ok) {
            // An empty name in the table means the test folder itself.
            std::string failed = c.failedName[0] ? dir.file(c.failedName) : dir.path();
            EXPECT_EQ(failed, report.path);
            EXPECT_NE(0, report.error);
        }
        // The check must leave no trace: a new file may not be created just to try it, so the
        // first and the fifth case end with an empty folder.
        EXPECT_EQ(setUp == "no folder" ? std::vector<std::string>{}
                  : setUp.empty()      ? std::vector<std::string>{}
                                       : std::vector<std::string>{"game.rec"},
                  namesIn(dir.path()));
    }
}

// A copy of the game killed between writing its temporary file and renaming
// it leaves "NAME.new-PID-N": swept at the next start, while a running
// copy's and other names stay.
TEST(SavedFileTest, LeftoversOfACrashAreRemoved) {
    TempDir dir;
    // The id of a process that no longer runs marks a file as left over; the test's own id, below,
    // belongs to one that does.
    const std::string gone = std::to_string(goneProcessId());
    const std::string mine = std::to_string(getpid());
    const std::string path = dir.write("scores", "table");
    // These come close to the pattern without being leftovers of this file: another base name, a
    // missing number, a letter after the number, or a process still alive.
    const std::vector<std::string> kept = {
        "best-game.new-" + gone + "-1",  // another file's: its own store sweeps it
        "scores",
        "scores.lock",
        "scores.new-" + gone,  // not a name the game writes
        "scores.new-" + gone + "-2x",
        "scores.new-" + mine + "-1",  // a write in progress
    };
    for (const std::string& name : kept) {
        dir.write(name, "x");
    }
    dir.write("scores.new-" + gone + "-1", "half");
    dir.write("scores.new-" + gone + "-17", "half");
    testing::internal::CaptureStderr();
    // Counts the files removed: the two written just above, with the numbers 1 and 17.
    EXPECT_EQ(2, removeLeftovers(FileLayer::system(), path));
    std::string said = testing::internal::GetCapturedStderr();
    // Removal is also announced on stderr with the full path, so the player can see what went.
    EXPECT_NE(std::string::npos, said.find(dir.file("scores.new-" + gone + "-17"))) << said;
    // The table's order depends on which process id sorts first as text, so it is sorted here
    // before it is compared with the folder.
    std::vector<std::string> sorted = kept;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, namesIn(dir.path()));
}

// The lock never waits: while another holds it, the caller learns so at
// once and can try again on a later frame.
TEST(SavedFileTest, ALockHeldElsewhereIsBusyAtOnce) {
    TempDir dir;
    std::string lockPath = dir.file("scores.lock");
    int other = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    ASSERT_EQ(0, flock(other, LOCK_EX | LOCK_NB));
    {
        SavedFileLock lock(FileLayer::system(), lockPath);
        EXPECT_EQ(0, lock.held());
        // busy tells a lock held by someone else, which is worth another try, from one that could
        // not be opened at all.
        EXPECT_EQ(1, lock.busy());
    }
    // Frees the lock but keeps the lock file, so the next attempt succeeds on the same path.
    ASSERT_EQ(0, flock(other, LOCK_UN));
    {
        SavedFileLock lock(FileLayer::system(), lockPath);
        EXPECT_EQ(1, lock.held());
        EXPECT_EQ(0, lock.busy());
    }
    close(other);
}

// The message after a failure names the path that failed, not the file the
// game meant to write.
TEST(SavedFileTest, AFailureNamesThePathThatFailed) {
    TempDir dir;
    {
        std::string lockPath = dir.file("scores.lock");
        // A folder in the place of the lock file makes opening it for writing fail with EISDIR,
        // for root as well.
        ASSERT_EQ(0, mkdir(lockPath.c_str(), 0700));
        SavedFileLock lock(FileLayer::system(), lockPath);
        EXPECT_EQ(0, lock.held());
        // Nobody holds the lock, so this must not look like a case for trying again.
        EXPECT_EQ(0, lock.busy());
        EXPECT_EQ(lockPath + ": " + std::strerror(EISDIR), lock.trouble().cause());
    }
    {
        // A home the player may not write in: the folder that cannot be
        // made is named, not the file below it.
        struct ReadOnlyHome : FileLayer {
            // The one path whose creation is refused. It is set only after the temporary folder is
            // known.
            std::string refused;
            int mkdir(const char* path, int mode) override {
                if (refused == path) {
                    errno = EACCES;
                    return -1;
                }
                // Other folders are made as usual, so the refused one is the sole cause of the
                // failure.
                return FileLayer::mkdir(path, mode);
            }
        } files;
        // home exists beforehand, so .local is the first folder that the write has to make. Its
        // refusal stops the write before trimarble is reached.
        ASSERT_EQ(0, mkdir(dir.file("home").c_str(), 0700));
        files.refused = dir.file("home/.local");
        SavedFileReport report;
        EXPECT_EQ(0, writeSavedFile(files, dir.file("home/.local/trimarble/scores"), "x", &report));
        EXPECT_EQ(files.refused + ": " + std::strerror(EACCES), report.cause());
    }
}

TEST(SavedFileTest, FolderOfAPath) {
    // Covers the edges: a bare name lies in the current folder, ".", and a file directly below the
    // root keeps "/" instead of an empty string.
    const char* const cases[][2] = {{"/a/b/c", "/a/b"}, {"c", "."}, {"/c", "/"}, {"a/c", "a"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c[1], folderOf(c[0])) << c[0];
    }
}

}  // namespace
