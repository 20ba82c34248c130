#pragma once

#include <cstddef>

// The system calls the game's saved files go through, one virtual function
// each, so a test can make any of them fail (see tests/support/FailingFiles.h).
// Each answers as the POSIX call of its name does — a descriptor or 0 for
// success, -1 with errno set for failure — because the code above reads like
// the careful POSIX sequence it is, errno and all.
class FileLayer {
public:
    virtual ~FileLayer() = default;

    // The one the game uses: the calls themselves.
    static FileLayer& system();

    // open(2); the descriptor is close-on-exec.
    virtual int open(const char* path, int flags, int mode);
    virtual long read(int fd, void* buffer, size_t size);
    virtual long write(int fd, const void* bytes, size_t size);
    virtual int fsync(int fd);
    virtual int close(int fd);
    virtual int rename(const char* from, const char* to);
    virtual int unlink(const char* path);
    virtual int mkdir(const char* path, int mode);
    // flock(fd, LOCK_EX): waits until no other process holds the lock.
    virtual int lock(int fd);
    virtual int unlock(int fd);
    // A folder opened for reading, to fsync the names in it.
    virtual int openFolder(const char* path);
    // 1 when something has this name (a file, a folder, a dangling link), 0
    // when nothing has.
    virtual int exists(const char* path);
};
