#include "platform/FrameCounts_internal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cinttypes>
#include <cstdio>
#include <cstdlib>

FrameCounts::FrameCounts() {
    const char* path = std::getenv("TRIMARBLE_FRAME_COUNTS");
    if (!path || !*path) {
        return;
    }
    file = open(path, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (file < 0) {
        std::fprintf(stderr, "trimarble: cannot keep frame counts in %s\n", path);
        return;
    }
    write();
}

FrameCounts::~FrameCounts() {
    if (file >= 0) {
        close(file);
    }
}

void FrameCounts::framePresented() {
    ++frames;
    write();
}

void FrameCounts::waitRanOut() {
    ++waits;
    write();
}

// Twenty digits each hold any count, so every line is as long as the first
// and one write at the start of the file replaces it whole.
void FrameCounts::write() {
    if (file < 0) {
        return;
    }
    char line[48];
    const int length =
        std::snprintf(line, sizeof line, "%20" PRIu64 " %20" PRIu64 "\n", frames, waits);
    if (length > 0 && pwrite(file, line, static_cast<size_t>(length), 0) != length) {
        // A test reading the file sees the counts stop; the game goes on.
        close(file);
        file = -1;
    }
}
