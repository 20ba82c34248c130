#pragma once

#include <cstddef>
#include <string>
#include <vector>

// What stands at a path, as far as the saved files care.
enum FileKind {
    FileKindMissing = 0,
    FileKindRegular,
    FileKindFolder,
    FileKindLink,
    FileKindFifo,
    FileKindCharacterDevice,
    FileKindBlockDevice,
    FileKindSocket,
    FileKindOther,
};

// The facts of a file the saved files go by.
struct FileFacts {
    int kind = FileKindMissing;  // a FileKind
    long long size = 0;
    int mode = 0;  // the permission bits, 07777 at most
};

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
    // flock(fd, LOCK_EX | LOCK_NB): never waits; fails with EWOULDBLOCK while
    // another process holds the lock.
    virtual int lock(int fd);
    virtual int unlock(int fd);
    // A folder opened for reading, to fsync the names in it.
    virtual int openFolder(const char* path);
    // 1 when something has this name (a file, a folder, a dangling link), 0
    // when nothing has.
    virtual int exists(const char* path);
    // fstat(2), as FileFacts.
    virtual int describe(int fd, FileFacts* facts);
    // lstat(2), as FileFacts: a link is described, not followed. A missing
    // name answers 0 with kind FileKindMissing.
    virtual int describePath(const char* path, FileFacts* facts);
    // readlink(2) into *target.
    virtual int readLink(const char* path, std::string* target);
    // fchmod(2).
    virtual int setMode(int fd, int mode);
    // access(2).
    virtual int access(const char* path, int mode);
    // The names in a folder, without "." and "..".
    virtual int listFolder(const char* path, std::vector<std::string>* names);
    // 1 while a process of this id exists (even one of another user).
    virtual int processExists(long pid);
};

// What a kind of file is, for messages: "a folder", "a FIFO", ...
const char* fileKindName(int kind);
