#pragma once

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "core/FileLayer.h"

// The system's file calls, with one of them failing on demand: the failAt-th
// call counted (from 1) answers -1 with errno set to failErrno, and so does
// every later one when failForever is set. With only set, only calls of that
// name ("open", "write", "fsync", ...) are counted. writeLimit makes writes
// short and interrupted, as a pipe or a signal would.
class FailingFiles : public FileLayer {
public:
    int failAt = 0;
    int failForever = 0;
    int failErrno = EIO;
    std::string only;
    // When above 0, each write takes at most this many bytes, and every
    // other write is interrupted before it takes any.
    size_t writeLimit = 0;

    // The calls counted so far, and the name of the one that failed first.
    int calls = 0;
    std::string failed;

    int open(const char* path, int flags, int mode) override {
        return fails("open") ? -1 : FileLayer::open(path, flags, mode);
    }
    long read(int fd, void* buffer, size_t size) override {
        return fails("read") ? -1 : FileLayer::read(fd, buffer, size);
    }
    long write(int fd, const void* bytes, size_t size) override {
        if (fails("write")) {
            return -1;
        }
        if (writeLimit > 0) {
            if (++writes % 2 == 1) {
                errno = EINTR;
                return -1;
            }
            size = size < writeLimit ? size : writeLimit;
        }
        return FileLayer::write(fd, bytes, size);
    }
    int fsync(int fd) override { return fails("fsync") ? -1 : FileLayer::fsync(fd); }
    int close(int fd) override {
        // The descriptor goes even when the close reports a failure, as on Linux.
        int closed = FileLayer::close(fd);
        return fails("close") ? -1 : closed;
    }
    int rename(const char* from, const char* to) override {
        return fails("rename") ? -1 : FileLayer::rename(from, to);
    }
    int unlink(const char* path) override { return fails("unlink") ? -1 : FileLayer::unlink(path); }
    int mkdir(const char* path, int mode) override {
        return fails("mkdir") ? -1 : FileLayer::mkdir(path, mode);
    }
    int lock(int fd) override { return fails("lock") ? -1 : FileLayer::lock(fd); }
    int unlock(int fd) override { return fails("unlock") ? -1 : FileLayer::unlock(fd); }
    int openFolder(const char* path) override {
        return fails("openFolder") ? -1 : FileLayer::openFolder(path);
    }
    int describe(int fd, FileFacts* facts) override {
        return fails("describe") ? -1 : FileLayer::describe(fd, facts);
    }
    int describePath(const char* path, FileFacts* facts) override {
        return fails("describePath") ? -1 : FileLayer::describePath(path, facts);
    }
    int readLink(const char* path, std::string* target) override {
        return fails("readLink") ? -1 : FileLayer::readLink(path, target);
    }
    int setMode(int fd, int mode) override {
        return fails("setMode") ? -1 : FileLayer::setMode(fd, mode);
    }
    int access(const char* path, int mode) override {
        return fails("access") ? -1 : FileLayer::access(path, mode);
    }
    int listFolder(const char* path, std::vector<std::string>* names) override {
        return fails("listFolder") ? -1 : FileLayer::listFolder(path, names);
    }

private:
    int fails(const char* call) {
        if (!only.empty() && only != call) {
            return 0;
        }
        ++calls;
        if (failAt > 0 && (calls == failAt || (failForever && calls > failAt))) {
            if (failed.empty()) {
                failed = call;
            }
            errno = failErrno;
            return 1;
        }
        return 0;
    }

    int writes = 0;
};
