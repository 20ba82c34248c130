/*
 * Reads, replaces, checks and sets aside saved files through a FileLayer, whose calls leave their
 * cause in errno. A write fills a fresh file beside the final target, flushes it and renames it
 * over the target, so the old content stays until the new is complete. Links are followed by hand
 * first, so the file behind a link is replaced and not the link. Failures go into a
 * SavedFileReport, either as an errno or as the kind of thing found. removeLeftovers clears
 * temporaries of processes that are gone, and SavedFileLock holds a lock file for its lifetime.
 */
#include "core/SavedFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string_view>

#include "core/WholeNumber.h"

namespace {

// Links followed before a chain of them counts as a loop, as the kernel's.
constexpr int MaxLinkHops = 40;
// Above any process id Linux hands out (its limit is 2^22).
constexpr long long MaxPid = 1LL << 31;

// Runs a call again while a signal interrupts it.
template <typename Call>
auto retried(Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    return result;
}

// Notes in *report that the call on path failed with errno.
void failedOn(SavedFileReport* report, const std::string& path) {
    report->path = path;
    report->error = errno;
    // A regular kind makes cause() word the failure from errno.
    report->kind = FileKindRegular;
}

// Notes in *report that path holds something other than a regular file.
void wrongKind(SavedFileReport* report, const std::string& path, int kind) {
    report->path = path;
    // No call failed here: a zero error with another kind makes cause() name what stands there,
    // and errno is set by hand for callers that read it.
    report->error = 0;
    report->kind = kind;
    errno = kind == FileKindFolder ? EISDIR : EINVAL;
}

int writeAll(FileLayer& files, int fd, const std::string& bytes) {
    // A write may take fewer bytes than asked, so each round starts at done: of 10 bytes, a first
    // write of 6 leaves 4 from offset 6.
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
        // Only a taken name leads to another try; any other failure goes to the caller with its
        // errno.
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

std::string nameOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string besideOf(const std::string& path, const std::string& name) {
    std::string folder = folderOf(path);
    // The root already ends in a slash. For a path without one, folderOf answers "." and the
    // result is "./NAME".
    return folder == "/" ? "/" + name : folder + "/" + name;
}

// The process id in a temporary copy's name "NAME.new-PID-N", or 0.
long leftoverPid(const std::string& name, const std::string& prefix) {
    if (name.compare(0, prefix.size(), prefix) != 0) {
        return 0;
    }
    const std::string_view rest = std::string_view(name).substr(prefix.size());
    // With prefix "save.new-", the name "save.new-123-4" leaves "123-4": the first dash splits
    // process id 123 from count 4. Both halves must parse, so a file whose name merely starts
    // alike gives 0.
    const size_t dash = rest.find('-');
    long long pid = 0;
    long long count = 0;
    if (dash == std::string_view::npos || !parseWholeNumber(rest.substr(0, dash), MaxPid, &pid) ||
        !parseWholeNumber(rest.substr(dash + 1), LLONG_MAX, &count)) {
        return 0;
    }
    return static_cast<long>(pid);
}

std::string asideStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

}  // namespace

namespace {

// Where path's links lead, when a saved file may stand there: nothing yet,
// or a regular file (*facts says which). Answers 0 with report saying why
// otherwise.
int fileTarget(FileLayer& files, const std::string& path, std::string* target, FileFacts* facts,
               SavedFileReport* report) {
    if (!followLinks(files, path, target, report, facts)) {
        return 0;
    }
    if (facts->kind != FileKindMissing && facts->kind != FileKindRegular) {
        wrongKind(report, *target, facts->kind);
        return 0;
    }
    return 1;
}

}  // namespace

std::string SavedFileReport::cause() const {
    if (error == 0 && kind != FileKindRegular) {
        return path + " is " + fileKindName(kind) + ", not a regular file";
    }
    return path + ": " + std::strerror(error);
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) {
        return ".";
    }
    return slash == 0 ? "/" : path.substr(0, slash);
}

int makeFolders(FileLayer& files, const std::string& folder, SavedFileReport* report) {
    // Cuts folder at each slash and at its end: "a/b" makes "a", then "a/b". Starting at 1 passes
    // over a leading slash, and a part that ends in a slash (the root, or a doubled slash) is
    // skipped.
    for (size_t end = 1; end <= folder.size(); ++end) {
        if (end < folder.size() && folder[end] != '/') {
            continue;
        }
        std::string part = folder.substr(0, end);
        if (part.back() == '/') {
            continue;
        }
        // An existing name counts as made, without a check that it is a folder; later calls that
        // need a folder there fail if it is not.
        if (retried([&] { return files.mkdir(part.c_str(), 0700); }) < 0 && errno != EEXIST) {
            if (report) {
                failedOn(report, part);
            }
            return 0;
        }
    }
    return 1;
}

int followLinks(FileLayer& files, const std::string& path, std::string* target,
                SavedFileReport* report, FileFacts* facts) {
    SavedFileReport ignored;
    SavedFileReport* out = report ? report : &ignored;
    std::string current = path;
    // Hop 0 looks at path itself, so 40 links in a row are followed and a 41st ends in ELOOP.
    for (int hop = 0; hop <= MaxLinkHops; ++hop) {
        FileFacts here;
        if (files.describePath(current.c_str(), &here) < 0) {
            failedOn(out, current);
            return 0;
        }
        // A missing name ends the walk as a success, so a dangling link yields the place it points
        // to and a first save can create the file there.
        if (here.kind != FileKindLink) {
            *target = current;
            if (facts) {
                *facts = here;
            }
            return 1;
        }
        std::string next;
        if (files.readLink(current.c_str(), &next) < 0) {
            failedOn(out, current);
            return 0;
        }
        if (next.empty()) {
            errno = ENOENT;
            failedOn(out, current);
            return 0;
        }
        // A relative link counts from the folder of the link itself: "/a/s" pointing to "t" goes
        // on at "/a/t".
        current = next[0] == '/' ? next : besideOf(current, next);
    }
    errno = ELOOP;
    failedOn(out, path);
    return 0;
}

int readSavedFile(FileLayer& files, const std::string& path, std::string* bytes, size_t maxBytes,
                  SavedFileReport* report) {
    SavedFileReport ignored;
    SavedFileReport* out = report ? report : &ignored;
    // O_NONBLOCK: opening a FIFO for reading would wait for a writer.
    int fd = retried([&] { return files.open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY, 0); });
    if (fd < 0) {
        if (errno == ENOENT) {
            return SavedFileMissing;
        }
        failedOn(out, path);
        // A socket (ENXIO), or a device on a file system that allows none
        // (EACCES), is named for what it is.
        std::string target;
        FileFacts facts;
        if (followLinks(files, path, &target, nullptr, &facts) && facts.kind != FileKindRegular &&
            facts.kind != FileKindMissing) {
            wrongKind(out, path, facts.kind);
            return SavedFileNotRegular;
        }
        // The look at the path may have changed errno; put back the open's.
        errno = out->error;
        return SavedFileUnreadable;
    }
    FileFacts facts;
    int status = SavedFileRead;
    // The open descriptor is asked, not the path, so the answer is about the very file being read
    // even if the name is replaced meanwhile.
    if (files.describe(fd, &facts) < 0) {
        failedOn(out, path);
        status = SavedFileUnreadable;
    } else if (facts.kind != FileKindRegular) {
        wrongKind(out, path, facts.kind);
        status = SavedFileNotRegular;
    } else if (facts.size < 0 || static_cast<unsigned long long>(facts.size) > maxBytes) {
        status = SavedFileTooLarge;
    }
    std::string read;
    char buffer[4096];
    while (status == SavedFileRead) {
        long got = retried([&] { return files.read(fd, buffer, sizeof buffer); });
        if (got < 0) {
            failedOn(out, path);
            status = SavedFileUnreadable;
            break;
        }
        if (got == 0) {
            break;
        }
        read.append(buffer, static_cast<size_t>(got));
        // Checked again because the file can grow after describe; what is held stays within
        // maxBytes plus one buffer.
        if (read.size() > maxBytes) {
            status = SavedFileTooLarge;
        }
    }
    // Made before the close, so that errno is put back after it, at the end of the scope.
    KeptErrno kept;
    files.close(fd);
    if (status == SavedFileRead) {
        bytes->swap(read);
    }
    return status;
}

int writeSavedFile(FileLayer& files, const std::string& path, const std::string& bytes,
                   SavedFileReport* report) {
    SavedFileReport ignored;
    SavedFileReport* out = report ? report : &ignored;
    out->replaced = 0;
    std::string target;
    FileFacts facts;
    if (!makeFolders(files, folderOf(path), out) ||
        !fileTarget(files, path, &target, &facts, out)) {
        return 0;
    }
    // The replacement keeps the old file's permission bits without setuid, setgid and sticky:
    // 04644 becomes 0644. A new file is for its owner alone.
    const int mode = facts.kind == FileKindRegular ? (facts.mode & 0777) : 0600;
    // The folder of target, not of path: a rename works only within one file system, and a link
    // may lead into another.
    const std::string folder = folderOf(target);
    std::string temporary;
    int fd = openTemporary(files, target, &temporary);
    if (fd < 0) {
        failedOn(out, folder);
        return 0;
    }
    // The content is flushed before the rename, so that after a crash the name does not lead to
    // data that never reached the disk. setMode is skipped for 0600, the mode the temporary was
    // opened with.
    int written = (mode == 0600 || files.setMode(fd, mode) == 0) && writeAll(files, fd, bytes) &&
                  retried([&] { return files.fsync(fd); }) == 0;
    if (!written) {
        failedOn(out, temporary);
    }
    // A failed close may be the report of a failed write: it counts too.
    if (files.close(fd) != 0 && written) {
        // The close is not retried: on Linux the descriptor is gone even after EINTR.
        failedOn(out, temporary);
        written = 0;
    }
    if (written && retried([&] { return files.rename(temporary.c_str(), target.c_str()); }) < 0) {
        failedOn(out, target);
        written = 0;
    }
    if (!written) {
        KeptErrno kept;
        files.unlink(temporary.c_str());
        return 0;
    }
    // From here on an answer of 0 means the new content is in place but may not outlast a crash;
    // replaced tells this from a failure that left the old file.
    out->replaced = 1;
    // The rename is only lasting once the folder holding the name is flushed.
    // A file system that cannot flush a folder does not need to.
    int folderFd = retried([&] { return files.openFolder(folder.c_str()); });
    if (folderFd < 0) {
        failedOn(out, folder);
        return 0;
    }
    int synced =
        retried([&] { return files.fsync(folderFd); }) == 0 || errno == EINVAL || errno == ENOTSUP;
    if (!synced) {
        failedOn(out, folder);
    }
    KeptErrno kept;
    files.close(folderFd);
    return synced;
}

int setSavedFileAside(FileLayer& files, const std::string& path, std::string* aside) {
    std::string target;
    if (!followLinks(files, path, &target)) {
        return 0;
    }
    std::string stamped = target + ".bad-" + asideStamp();
    *aside = stamped;
    // Tries the stamped name, then "-2" up to "-999" behind it. A rename would silently replace an
    // existing file, so a free name is looked for first; a -1 from exists counts as taken.
    for (int n = 2; files.exists(aside->c_str()) && n < 1000; ++n) {
        *aside = stamped + "-" + std::to_string(n);
    }
    if (files.exists(aside->c_str())) {
        errno = EEXIST;
        return 0;
    }
    return files.rename(target.c_str(), aside->c_str()) == 0;
}

int checkSavedFilePath(FileLayer& files, const std::string& path, SavedFileReport* given) {
    SavedFileReport ignored;
    SavedFileReport* report = given ? given : &ignored;
    std::string target;
    FileFacts facts;
    if (!fileTarget(files, path, &target, &facts, report)) {
        return 0;
    }
    // The permission bits count even for root, who could write anyway: a
    // file the player made read-only is not to be replaced.
    if (facts.kind == FileKindRegular &&
        ((facts.mode & 0222) == 0 || files.access(target.c_str(), W_OK) < 0)) {
        // With all write bits clear access was not called, so errno is set here; otherwise it
        // holds the cause access gave.
        if ((facts.mode & 0222) == 0) {
            errno = EACCES;
        }
        failedOn(report, target);
        return 0;
    }
    const std::string folder = folderOf(target);
    FileFacts folderFacts;
    if (files.describePath(folder.c_str(), &folderFacts) < 0) {
        failedOn(report, folder);
        return 0;
    }
    if (folderFacts.kind == FileKindMissing) {
        errno = ENOENT;
        failedOn(report, folder);
        return 0;
    }
    if (files.access(folder.c_str(), W_OK | X_OK) < 0) {
        failedOn(report, folder);
        return 0;
    }
    return 1;
}

int removeLeftovers(FileLayer& files, const std::string& path) {
    std::string target;
    if (!followLinks(files, path, &target)) {
        return 0;
    }
    std::vector<std::string> names;
    if (files.listFolder(folderOf(target).c_str(), &names) < 0) {
        return 0;
    }
    const std::string prefix = nameOf(target) + ".new-";
    int removed = 0;
    for (const std::string& name : names) {
        long pid = leftoverPid(name, prefix);
        // Zero means the name is not a temporary's. A living process, this one included, may still
        // be writing its copy; if the id has been reused, the leftover stays for a later call.
        if (pid <= 0 || files.processExists(pid)) {
            continue;
        }
        std::string leftover = besideOf(target, name);
        FileFacts facts;
        if (files.describePath(leftover.c_str(), &facts) < 0 || facts.kind != FileKindRegular ||
            files.unlink(leftover.c_str()) < 0) {
            continue;
        }
        std::fprintf(stderr,
                     "trimarble: removed %s, left by a copy of the game that stopped while "
                     "writing it\n",
                     leftover.c_str());
        ++removed;
    }
    return removed;
}

SavedFileLock::SavedFileLock(FileLayer& layer, const std::string& lockPath) : files(layer) {
    fd = retried([&] {
        return files.open(lockPath.c_str(), O_RDWR | O_CREAT | O_NONBLOCK | O_NOCTTY, 0600);
    });
    if (fd < 0) {
        failedOn(&report, lockPath);
        return;
    }
    FileFacts facts;
    if (files.describe(fd, &facts) < 0) {
        failedOn(&report, lockPath);
        return;
    }
    if (facts.kind != FileKindRegular) {
        wrongKind(&report, lockPath, facts.kind);
        return;
    }
    locked = retried([&] { return files.lock(fd); }) == 0;
    if (!locked) {
        taken = errno == EWOULDBLOCK;
        failedOn(&report, lockPath);
    }
}

SavedFileLock::~SavedFileLock() {
    // The descriptor may be open without the lock, as when the path held no regular file. The lock
    // file itself stays on disk.
    if (fd >= 0) {
        KeptErrno kept;
        if (locked) {
            files.unlock(fd);
        }
        files.close(fd);
    }
}
