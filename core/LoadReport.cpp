#include "core/LoadReport.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/NameMap.h"

namespace {

// The paths reported so far. Never destroyed: a load that fails during exit
// still finds it, and what it holds stays reachable.
NameMap& reportedPaths() {
    static NameMap* paths = new NameMap();
    return *paths;
}

}  // namespace

void reportLoadFailure(const char* path, const char* reason) {
    if (!path) {
        return;
    }
    NameMap& reported = reportedPaths();
    if (reported.find(path)) {
        return;
    }
    // Any non-null value marks the path; the map's own address is at hand.
    reported.insert(path, &reported);
    std::fprintf(stderr, "trimarble: cannot load %s: %s\n", path,
                 reason ? reason : "unknown reason");
}

const char* openFailureReason(const char* path) {
    if (!path) {
        return std::strerror(EINVAL);
    }
    std::FILE* file = std::fopen(path, "rb");
    if (!file) {
        return std::strerror(errno);
    }
    std::fclose(file);
    return nullptr;
}
