/*
 * Keeps a player's solves in memory and in a file. Each solve goes into shown and unsaved first;
 * the file is then read anew, merged with unsaved and replaced.
 */
#include "game/records/PuzzleStore.h"

#include "core/SavedFile.h"
#include "game/records/RecordFile.h"

namespace {

constexpr RecordNaming Naming{"the puzzle progress", "is", "it holds"};

}  // namespace

PuzzleStore::PuzzleStore(const std::string& filePath, FileLayer& layer)
    : path(filePath), files(layer) {}

int PuzzleStore::load() {
    if (path.empty()) {
        return 0;
    }
    removeLeftovers(files, path);
    return readFile(&shown) == SavedFileRead;
}

// Reads the file; a bad or oversized one is set aside and counts as none.
int PuzzleStore::readFile(PuzzleProgress* read) {
    const int status = readRecordFile(
        files, path, MaxBytes, Naming,
        [read](const std::string& text) { return PuzzleProgress::parse(text, read); });
    // A missing status also covers a bad file set aside, and parse leaves *read alone then, so it
    // is emptied here.
    if (status == SavedFileMissing) {
        *read = PuzzleProgress();
    }
    return status;
}

void PuzzleStore::recordSolve(const std::string& name, int pairs) {
    shown.recordSolve(name, pairs);
    unsaved.recordSolve(name, pairs);
    if (path.empty()) {
        return;
    }
    PuzzleProgress merged;
    const int status = readFile(&merged);
    // A file that could not be read is not replaced; the solve waits in unsaved for the next one.
    if (status != SavedFileRead && status != SavedFileMissing) {
        return;
    }
    merged.merge(unsaved);
    if (!writeRecordFile(files, path, merged.format(), Naming, &toldWriteFailed)) {
        return;
    }
    // Cleared only once the write succeeded.
    unsaved = PuzzleProgress();
    merged.merge(shown);
    shown = merged;
}
