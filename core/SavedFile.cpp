#include "core/SavedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "core/FileLayer.h"

namespace {

// Runs a call again while a signal interrupts it.
template <typename Call>
auto retried(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    return result;
}

int writeAll(FileLayer& files, int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        long wrote =
            retried([&] { return files.write(fd, bytes.data() + done, bytes.size() - done); });
        if (wrote < 0) {
            return 0;
        }
        if (wrote == 0) {
            errno = EIO;  // a write that takes nothing would loop forever
            return 0;
        }
        done += static_cast<size_t>(wrote);
    }
    return 1;
}

// A new file beside path that no one else has: its name carries this
// process's id and a count, and O_EXCL refuses a name already taken.
int openTemporary(FileLayer& files, const std::string& path, std::string* name) {
    static unsigned count = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        *name = path + ".new-" + std::to_string(getpid()) + "-" + std::to_string(++count);
        int fd =
            retried([&] { return files.open(name->c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600); });
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Keeps errno across the clean-up after a failure, so the caller learns the
// first cause and not the clean-up's.
class KeptErrno {
public:
    KeptErrno() : saved(errno) {}
    ~KeptErrno() { errno = saved; }

private:
    int saved;
};

}  // namespace

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

int makeFolders(FileLayer& files, const std::string& folder) {
    for (size_t end = 1; end <= folder.size(); ++end) {
        if (end < folder.size() && folder[end] != '/') {
            continue;
        }
        std::string part = folder.substr(0, end);
        if (part.back() == '/') {
            continue;
        }
        if (retried([&] { return files.mkdir(part.c_str(), 0700); }) < 0 && errno != EEXIST) {
            return 0;
        }
    }
    return 1;
}

int readSavedFile(FileLayer& files, const std::string& path, std::string* bytes, size_t maxBytes) {
    int fd = retried([&] { return files.open(path.c_str(), O_RDONLY, 0); });
    if (fd < 0) {
        return errno == ENOENT ? SavedFileMissing : SavedFileUnreadable;
    }
    std::string read;
    char buffer[4096];
    int status = SavedFileRead;
    while (true) {
        long got = retried([&] { return files.read(fd, buffer, sizeof buffer); });
        if (got < 0) {
            status = SavedFileUnreadable;
            break;
        }
        if (got == 0) {
            break;
        }
        read.append(buffer, static_cast<size_t>(got));
        if (read.size() > maxBytes) {
            status = SavedFileTooLarge;
            break;
        }
    }
    KeptErrno kept;
    files.close(fd);
    if (status == SavedFileRead) {
        bytes->swap(read);
    }
    return status;
}

int writeSavedFile(FileLayer& files, const std::string& path, const std::string& bytes,
                   int* replaced) {
    if (replaced) {
        *replaced = 0;
    }
    std::string folder = folderOf(path);
    if (!makeFolders(files, folder)) {
        return 0;
    }
    std::string temporary;
    int fd = openTemporary(files, path, &temporary);
    if (fd < 0) {
        return 0;
    }
    int written = writeAll(files, fd, bytes) && retried([&] { return files.fsync(fd); }) == 0;
    // A failed close may be the report of a failed write: it counts too.
    int closed = files.close(fd) == 0;
    if (!written || !closed ||
        retried([&] { return files.rename(temporary.c_str(), path.c_str()); }) < 0) {
        KeptErrno kept;
        files.unlink(temporary.c_str());
        return 0;
    }
    if (replaced) {
        *replaced = 1;
    }
    // The rename is only lasting once the folder holding the name is flushed.
    // A file system that cannot flush a folder does not need to.
    int folderFd = retried([&] { return files.openFolder(folder.c_str()); });
    if (folderFd < 0) {
        return 0;
    }
    int synced =
        retried([&] { return files.fsync(folderFd); }) == 0 || errno == EINVAL || errno == ENOTSUP;
    KeptErrno kept;
    files.close(folderFd);
    return synced;
}

SavedFileLock::SavedFileLock(FileLayer& layer, const std::string& lockPath) : files(layer) {
    fd = retried([&] { return files.open(lockPath.c_str(), O_RDWR | O_CREAT, 0600); });
    if (fd >= 0) {
        locked = retried([&] { return files.lock(fd); }) == 0;
    }
}

SavedFileLock::~SavedFileLock() {
    if (fd >= 0) {
        KeptErrno kept;
        if (locked) {
            files.unlock(fd);
        }
        files.close(fd);
    }
}
