/*
 * Gathers POSIX file and process calls behind one object, mostly one call per method, with the
 * system's result handed back and errno left for the caller to read. Descriptors come from open
 * and openFolder and stay the caller's to close. Both describe methods go through describeStatus,
 * which turns a stat record into FileFacts, and fileKindName puts the resulting kind into words.
 */
#include "core/FileLayer.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

int kindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return FileKindRegular;
    }
    if (S_ISDIR(mode)) {
        return FileKindFolder;
    }
    if (S_ISLNK(mode)) {
        return FileKindLink;
    }
    if (S_ISFIFO(mode)) {
        return FileKindFifo;
    }
    if (S_ISCHR(mode)) {
        return FileKindCharacterDevice;
    }
    if (S_ISBLK(mode)) {
        return FileKindBlockDevice;
    }
    if (S_ISSOCK(mode)) {
        return FileKindSocket;
    }
    return FileKindOther;
}

void describeStatus(const struct stat& status, FileFacts* facts) {
    facts->kind = kindOf(status.st_mode);
    facts->size = static_cast<long long>(status.st_size);
    // Keeps the permission, set-ID and sticky bits and drops the file type: 0100644 becomes 0644.
    facts->mode = static_cast<int>(status.st_mode & 07777);
}

}  // namespace

FileLayer& FileLayer::system() {
    static FileLayer calls;
    return calls;
}

int FileLayer::open(const char* path, int flags, int mode) {
    // O_CLOEXEC keeps the descriptor from passing into a program started by exec.
    return ::open(path, flags | O_CLOEXEC, mode);
}

long FileLayer::read(int fd, void* buffer, size_t size) {
    return ::read(fd, buffer, size);
}

long FileLayer::write(int fd, const void* bytes, size_t size) {
    // The system may take fewer bytes than size, so the caller must check the count and write the
    // rest.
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
    // LOCK_NB makes a lock held elsewhere fail at once with EWOULDBLOCK instead of waiting.
    return ::flock(fd, LOCK_EX | LOCK_NB);
}

int FileLayer::unlock(int fd) {
    return ::flock(fd, LOCK_UN);
}

int FileLayer::openFolder(const char* path) {
    return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

int FileLayer::exists(const char* path) {
    struct stat status;
    // lstat looks at the link itself, so a symbolic link whose target is gone still counts as
    // existing.
    return ::lstat(path, &status) == 0;
}

int FileLayer::describe(int fd, FileFacts* facts) {
    struct stat status;
    if (::fstat(fd, &status) < 0) {
        return -1;
    }
    describeStatus(status, facts);
    return 0;
}

int FileLayer::describePath(const char* path, FileFacts* facts) {
    struct stat status;
    if (::lstat(path, &status) < 0) {
        // A missing path is an answer, not an error: the facts go back to their defaults and the
        // result is 0. Other failures return -1 and leave the facts untouched.
        if (errno == ENOENT) {
            *facts = FileFacts();
            return 0;
        }
        return -1;
    }
    describeStatus(status, facts);
    return 0;
}

int FileLayer::readLink(const char* path, std::string* target) {
    char buffer[4096];
    ssize_t length = ::readlink(path, buffer, sizeof buffer);
    if (length < 0) {
        return -1;
    }
    // readlink cuts a long target without notice, so a full buffer can't be told from a cut one:
    // 4095 bytes pass, 4096 are refused.
    if (static_cast<size_t>(length) >= sizeof buffer) {
        errno = ENAMETOOLONG;
        return -1;
    }
    target->assign(buffer, static_cast<size_t>(length));
    return 0;
}

int FileLayer::setMode(int fd, int mode) {
    return ::fchmod(fd, static_cast<mode_t>(mode));
}

int FileLayer::access(const char* path, int mode) {
    return ::access(path, mode);
}

int FileLayer::listFolder(const char* path, std::vector<std::string>* names) {
    DIR* folder = ::opendir(path);
    if (!folder) {
        return -1;
    }
    // Cleared only once the folder is open, so a failed open leaves the caller's list as it was.
    names->clear();
    while (const dirent* entry = ::readdir(folder)) {
        std::string name = entry->d_name;
        if (name != "." && name != "..") {
            names->push_back(name);
        }
    }
    ::closedir(folder);
    return 0;
}

int FileLayer::processExists(long pid) {
    // kill takes zero and negative numbers as process groups, so they are turned away first.
    // Signal 0 below only checks and delivers nothing.
    if (pid <= 0) {
        return 0;
    }
    // EPERM: there, but another user's.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

const char* fileKindName(int kind) {
    switch (kind) {
        case FileKindMissing:
            return "missing";
        case FileKindRegular:
            return "a regular file";
        case FileKindFolder:
            return "a folder";
        case FileKindLink:
            return "a symbolic link";
        case FileKindFifo:
            return "a FIFO";
        case FileKindCharacterDevice:
            return "a character device";
        case FileKindBlockDevice:
            return "a block device";
        case FileKindSocket:
            return "a socket";
        default:
            return "not a regular file";
    }
}
