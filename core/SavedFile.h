#pragma once

#include <string>

#include "core/FileLayer.h"

// Reading and writing the game's small saved files so that a crash, a full
// disk or a second running copy never leaves one half-written: a file is
// replaced whole by renaming a finished, flushed copy over it. Only regular
// files are read or replaced: a FIFO, a device or a folder at a saved file's
// path is left alone. A symbolic link is written through, so it stays a link
// to the new content.

// The most a saved file may hold; a larger one is not the game's.
constexpr size_t MaxSavedFileBytes = 64 * 1024;

// What readSavedFile found.
enum SavedFileStatus {
    SavedFileRead = 1,         // its bytes are read
    SavedFileMissing = 0,      // no file of that name: nothing saved yet
    SavedFileTooLarge = -1,    // more than the reader's cap
    SavedFileUnreadable = -2,  // there, but it could not be read (the report says why)
    SavedFileNotRegular = -3,  // a folder, a FIFO, a device...: not opened for reading
};

// Where a read or a write of a saved file stopped, and why: the path that
// failed (the file, a folder on its way, its temporary copy) and the cause.
struct SavedFileReport {
    // 1 once the new bytes are in place, even if the folder could not be
    // flushed after them.
    int replaced = 0;
    std::string path;
    int error = 0;               // errno of the call that failed, when one did
    int kind = FileKindRegular;  // what stands at path, when that was the trouble

    // One phrase for a message: "PATH: Permission denied", "PATH is a FIFO,
    // not a regular file".
    std::string cause() const;
};

// Reads a whole saved file into bytes; answers a SavedFileStatus, and writes
// bytes only for SavedFileRead. The file is opened without waiting (a FIFO
// never holds the game) and its kind and size are checked before a byte is
// read; a file that grows past maxBytes while read is too large as well.
int readSavedFile(FileLayer& files, const std::string& path, std::string* bytes,
                  size_t maxBytes = MaxSavedFileBytes, SavedFileReport* report = nullptr);

// Replaces the file at path with bytes: writes a new file beside it, flushes
// it, renames it over the old one and flushes the folder. The new file keeps
// the old one's permission bits (0600 for a first one). When path is a
// symbolic link, the file it leads to is the one replaced, beside itself.
// Makes the folders on the way to path (mode 0700) when missing. Refuses a
// path where something other than a regular file stands. Answers 1 when all
// is done; on a failure answers 0 with no temporary file left behind, the
// old file untouched unless report->replaced, and report saying why.
int writeSavedFile(FileLayer& files, const std::string& path, const std::string& bytes,
                   SavedFileReport* report = nullptr);

// The file a path leads to once its symbolic links are followed (the path
// itself when it is not a link; the link's target when that is missing), and
// in *facts (when given) what stands there. Answers 1, or 0 with report
// saying why (a loop of links, a link unreadable).
int followLinks(FileLayer& files, const std::string& path, std::string* target,
                SavedFileReport* report = nullptr, FileFacts* facts = nullptr);

// Renames a bad saved file (the file its links lead to) to a dated name
// beside it, "PATH.bad-YYYYMMDD-HHMMSS", never over another file; answers 1
// with *aside set when it was moved, or 0 with errno saying why.
int setSavedFileAside(FileLayer& files, const std::string& path, std::string* aside);

// Checks, before a game is played, that path can take a saved file: its
// folder is there and writable, and nothing but a writable regular file
// stands at it. Answers 1, or 0 with report saying why.
int checkSavedFilePath(FileLayer& files, const std::string& path, SavedFileReport* report);

// Removes the temporary copies a crashed write left beside path
// ("NAME.new-PID-N" whose process is gone), with one line on stderr for each;
// answers how many went.
int removeLeftovers(FileLayer& files, const std::string& path);

// Makes a folder and those above it that are missing (mode 0700); answers 1
// when it was there or made, or 0 with report (when given) naming the folder
// that could not be made.
int makeFolders(FileLayer& files, const std::string& folder, SavedFileReport* report = nullptr);

// The folder part of a path: "/a/b" for "/a/b/c", "." for "c", "/" for "/c".
std::string folderOf(const std::string& path);

// Holds an exclusive lock on a lock file for as long as it lives (the lock
// file is made when missing and never removed: it is never renamed over, so
// the lock holds across the replacement of the file it guards). It never
// waits: while another process holds the lock, busy() says so and the caller
// tries again later.
class SavedFileLock {
public:
    SavedFileLock(FileLayer& files, const std::string& lockPath);
    ~SavedFileLock();
    SavedFileLock(const SavedFileLock&) = delete;
    SavedFileLock& operator=(const SavedFileLock&) = delete;

    // 1 when the lock is held.
    int held() const { return locked; }
    // 1 when another process holds it now.
    int busy() const { return taken; }
    // Why it is not held (the lock file's path and the cause).
    const SavedFileReport& trouble() const { return report; }

private:
    FileLayer& files;
    int fd = -1;
    int locked = 0;
    int taken = 0;
    SavedFileReport report;
};
