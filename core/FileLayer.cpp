#include "core/FileLayer.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

FileLayer& FileLayer::system() {
    static FileLayer calls;
    return calls;
}

int FileLayer::open(const char* path, int flags, int mode) {
    return ::open(path, flags | O_CLOEXEC, mode);
}

long FileLayer::read(int fd, void* buffer, size_t size) {
    return ::read(fd, buffer, size);
}

long FileLayer::write(int fd, const void* bytes, size_t size) {
    return ::write(fd, bytes, size);
}

int FileLayer::fsync(int fd) {
    return ::fsync(fd);
}

int FileLayer::close(int fd) {
    return ::close(fd);
}

int FileLayer::rename(const char* from, const char* to) {
    return std::rename(from, to);
}

int FileLayer::unlink(const char* path) {
    return ::unlink(path);
}

int FileLayer::mkdir(const char* path, int mode) {
    return ::mkdir(path, static_cast<mode_t>(mode));
}

int FileLayer::lock(int fd) {
    return ::flock(fd, LOCK_EX);
}

int FileLayer::unlock(int fd) {
    return ::flock(fd, LOCK_UN);
}

int FileLayer::openFolder(const char* path) {
    return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int FileLayer::exists(const char* path) {
    struct stat status;
    return ::lstat(path, &status) == 0;
}
