/*
 * Checks that a saved file is replaced as a whole or not at all, that reads respect a size cap,
 * and that a lock file keeps others out. Most write tests put a file layer that can fail a chosen
 * call between the code and the disk, then look at what is really left in a temporary folder. The
 * rest use the system's own layer to check real modes, limits and locks.
 */
#include "core/SavedFile.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "tests/support/FailingFiles.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/TempDir.h"

namespace {

// Keeps the permission bits only. A failed stat gives -1, which matches no mode, so a missing file
// fails the comparison.
int modeOf(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 ? static_cast<int>(status.st_mode & 0777) : -1;
}

TEST(SavedFileTest, AFailureAtAnyStepLeavesTheOldFileOrTheNewOneAndNoTemporary) {
    // Each run fails one more call into the write, until one runs through.
    const std::string before = "the old table\n";
    const std::string after = "the new table, longer than the old one\n";
    std::set<std::string> failedCalls;
    // Run n fails the nth call. Once nothing has failed, the write needed fewer than n calls, so
    // each of them has had its turn and the loop can end.
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 100) << "the write never ran through";
        TempDir dir;
        std::string path = dir.write("scores", before);
        FailingFiles files;
        files.failAt = n;
        // Starts as neither 0 nor 1, so the checks for 1 below pass only if the write sets it.
        int replaced = -1;
        int written = writeSavedFile(files, path, after, &replaced);
        if (files.failed.empty()) {
            EXPECT_EQ(1, written);
            EXPECT_EQ(after, contents(path));
            break;
        }
        failedCalls.insert(files.failed);
        std::string now = contents(path);
        // Only closing the folder, once all is done, may fail unheeded.
        EXPECT_EQ(written, files.failed == "close" && replaced == 1) << "failed " << files.failed;
        EXPECT_TRUE(now == before || now == after) << "failed " << files.failed << ": " << now;
        // The answer alone need not tell which contents are on disk, so replaced has to agree with
        // them after every failure.
        EXPECT_EQ(replaced == 1, now == after) << "failed " << files.failed;
        // The full listing is compared, so a leftover temporary file under any name would show.
        EXPECT_EQ(std::vector<std::string>{"scores"}, namesIn(dir.path()))
            << "failed " << files.failed;
    }
    // Guards the loop itself: if the write stopped making one of these calls, its failure would no
    // longer be tested. The folder already exists here, yet mkdir is expected to be tried.
    for (const char* step : {"mkdir", "open", "write", "fsync", "close", "rename", "openFolder"}) {
        EXPECT_EQ(1u, failedCalls.count(step)) << step << " was never made to fail";
    }
}

TEST(SavedFileTest, AFirstWriteThatFailsLeavesNoFile) {
    for (int n = 1; n < 100; ++n) {
        TempDir dir;
        // Neither folder exists yet, so the failures also strike while the folders are being made.
        std::string path = dir.file("new/folder/settings");
        FailingFiles files;
        files.failAt = n;
        int replaced = 0;
        writeSavedFile(files, path, "music = off\n", &replaced);
        if (files.failed.empty()) {
            break;
        }
        if (replaced) {
            EXPECT_EQ("music = off\n", contents(path)) << "failed " << files.failed;
        } else {
            // With no old file to fall back on, a write that did not replace anything must leave
            // nothing at the path, not even an empty file.
            EXPECT_NE(0, access(path.c_str(), F_OK)) << "failed " << files.failed;
        }
        std::vector<std::string> left = namesIn(dir.file("new/folder"));
        EXPECT_TRUE(left.empty() || left == std::vector<std::string>{"settings"})
            << "failed " << files.failed << ": " << (left.empty() ? "" : left[0]);
    }
}

TEST(SavedFileTest, WritesAllThroughShortAndInterruptedWrites) {
    TempDir dir;
    std::string path = dir.file("scores");
    std::string bytes;
    // The letters repeat every 26 bytes, so a piece of 7 that was lost or written twice would
    // shift the rest and show up in the comparison.
    for (int i = 0; i < 2000; ++i) {
        bytes += static_cast<char>('a' + i % 26);
    }
    FailingFiles files;
    // At 7 bytes a call, 2000 bytes take at least 286 writes.
    files.writeLimit = 7;
    EXPECT_EQ(1, writeSavedFile(files, path, bytes));
    EXPECT_EQ(bytes, contents(path));
}

TEST(SavedFileTest, MakesPrivateFoldersAndAPrivateFile) {
    TempDir dir;
    std::string path = dir.file("data/trimarble/scores");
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
    // Proves that the failure really happened; without it the test would also pass if the folder
    // were never flushed.
    EXPECT_EQ("fsync", files.failed);
}

TEST(SavedFileTest, ReadsAFileUpToTheLimitAndNoLarger) {
    TempDir dir;
    std::string bytes;
    EXPECT_EQ(SavedFileMissing, readSavedFile(FileLayer::system(), dir.file("none"), &bytes));
    // Exactly at the limit, which must still be read; one byte more, below, is too large.
    std::string largest(MaxSavedFileBytes, 'x');
    EXPECT_EQ(SavedFileRead, readSavedFile(FileLayer::system(), dir.write("a", largest), &bytes));
    EXPECT_EQ(largest, bytes);
    // A marker that the failed reads below must leave in place: the output changes only on
    // success.
    bytes = "kept";
    EXPECT_EQ(SavedFileTooLarge,
              readSavedFile(FileLayer::system(), dir.write("b", largest + "y"), &bytes));
    EXPECT_EQ(SavedFileUnreadable, readSavedFile(FileLayer::system(), dir.path(), &bytes));
    EXPECT_EQ("kept", bytes);

    FailingFiles files;
    files.only = "read";
    files.failAt = 1;
    // The file "a" was written above and is within the limit, so only the failing read can cause
    // this answer.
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
    const Case cases[] = {
        {MaxSavedFileBytes * 4, MaxSavedFileBytes * 4, SavedFileRead},
        {MaxSavedFileBytes * 4, MaxSavedFileBytes * 4 + 1, SavedFileTooLarge},
        {MaxSavedFileBytes * 4, MaxSavedFileBytes + 1, SavedFileRead},
        {100, 100, SavedFileRead},
        {100, 101, SavedFileTooLarge},
        {0, 0, SavedFileRead},
        {0, 1, SavedFileTooLarge},
    };
    // Each row writes the same name again, so every read must see the size of its own row. A cap
    // of 0 still admits an empty file.
    TempDir dir;
    for (const Case& c : cases) {
        std::string written(c.size, 'r');
        std::string bytes = "kept";
        EXPECT_EQ(c.status,
                  readSavedFile(FileLayer::system(), dir.write("r", written), &bytes, c.cap))
            << c.size << " bytes under a cap of " << c.cap;
        EXPECT_EQ(c.status == SavedFileRead ? written : "kept", bytes);
    }
}

TEST(SavedFileTest, TheLockKeepsOthersOutUntilItGoes) {
    TempDir dir;
    std::string lockPath = dir.file("scores.lock");
    // flock locks belong to an open file, not to a process, so a second open here competes just as
    // another process would.
    int other = open(lockPath.c_str(), O_RDWR | O_CREAT, 0600);
    ASSERT_GE(other, 0);
    {
        SavedFileLock lock(FileLayer::system(), lockPath);
        ASSERT_EQ(1, lock.held());
        // LOCK_NB is essential: a waiting flock would hang, as the lock it waits for is released
        // only further down in this same thread.
        EXPECT_EQ(-1, flock(other, LOCK_EX | LOCK_NB));
        EXPECT_EQ(EWOULDBLOCK, errno);
    }
    // The lock object went at the end of the block, so the same request now succeeds.
    EXPECT_EQ(0, flock(other, LOCK_EX | LOCK_NB));
    close(other);
}

TEST(SavedFileTest, FolderOfAPath) {
    // Each pair is a path and its folder. A bare name gives "." and a file in the root gives "/",
    // so the result is never an empty string.
    const char* const cases[][2] = {{"/a/b/c", "/a/b"}, {"c", "."}, {"/c", "/"}, {"a/c", "a"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c[1], folderOf(c[0])) << c[0];
    }
}

}  // namespace
