#pragma once

#include <string>

class FileLayer;

// Reading and writing the game's small saved files so that a crash, a full
// disk or a second running copy never leaves one half-written: a file is
// replaced whole by renaming a finished, flushed copy over it.

// The most a saved file may hold; a larger one is not the game's.
constexpr size_t MaxSavedFileBytes = 64 * 1024;

// What readSavedFile found.
enum SavedFileStatus {
    SavedFileRead = 1,         // its bytes are read
    SavedFileMissing = 0,      // no file of that name: nothing saved yet
    SavedFileTooLarge = -1,    // more than the reader's cap
    SavedFileUnreadable = -2,  // there, but it could not be read (errno says why)
};

// Reads a whole saved file into bytes; answers a SavedFileStatus, and writes
// bytes only for SavedFileRead. A file of more than maxBytes is not read
// whole: reading stops just past the cap.
int readSavedFile(FileLayer& files, const std::string& path, std::string* bytes,
                  size_t maxBytes = MaxSavedFileBytes);

// Replaces the file at path with bytes: writes a new file beside it (mode
// 0600), flushes it, renames it over the old one and flushes the folder.
// Makes the folders on the way (mode 0700) when missing. Answers 1 when all
// is done. On a failure answers 0 with errno saying why and no temporary file
// left behind; the old file is untouched unless the rename was done, which
// *replaced (when given) tells: 1 when the new bytes are in place, even if
// the folder could not be flushed after them.
int writeSavedFile(FileLayer& files, const std::string& path, const std::string& bytes,
                   int* replaced = nullptr);

// Makes a folder and those above it that are missing (mode 0700); answers 1
// when it was there or made.
int makeFolders(FileLayer& files, const std::string& folder);

// The folder part of a path: "/a/b" for "/a/b/c", "." for "c", "/" for "/c".
std::string folderOf(const std::string& path);

// Holds an exclusive lock on a lock file for as long as it lives (the lock
// file is made when missing and never removed: it is never renamed over, so
// the lock holds across the replacement of the file it guards).
class SavedFileLock {
public:
    SavedFileLock(FileLayer& files, const std::string& lockPath);
    ~SavedFileLock();
    SavedFileLock(const SavedFileLock&) = delete;
    SavedFileLock& operator=(const SavedFileLock&) = delete;

    // 1 when the lock is held.
    int held() const { return locked; }

private:
    FileLayer& files;
    int fd = -1;
    int locked = 0;
};
