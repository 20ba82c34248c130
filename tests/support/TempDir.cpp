/*
 * Makes a uniquely named directory with mkdtemp and deletes it with the object; if creation fails,
 * the path stays empty and the destructor removes nothing.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

TempDir::TempDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/trimarble-test-XXXXXX";
    if (char* made = mkdtemp(pattern.data())) {
        dir = made;
    }
}

TempDir::~TempDir() {
    if (!dir.empty()) {
        // The error_code overload reports failure instead of throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
}

std::string TempDir::write(const std::string& name, const std::string& bytes) const {
    std::string full = file(name);
    std::ofstream out(full, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return full;
}
