#pragma once

#include <filesystem>

// How many file descriptors this process holds open: a file a loader forgot
// to close shows up here even when its memory is owned by a system library.
inline long openFileCount() {
    long count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        (void)entry;
        ++count;
    }
    return count;
}
