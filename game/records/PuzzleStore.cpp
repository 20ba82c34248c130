#include "game/records/PuzzleStore.h"

#include <cstdio>

#include "core/SavedFile.h"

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
    std::string text;
    SavedFileReport report;
    const int status = readSavedFile(files, path, &text, MaxBytes, &report);
    if (status == SavedFileMissing) {
        *read = PuzzleProgress();
        return status;
    }
    if (status == SavedFileRead && PuzzleProgress::parse(text, read)) {
        return status;
    }
    if (status == SavedFileNotRegular || status == SavedFileUnreadable) {
        std::fprintf(stderr,
                     "trimarble: cannot read the puzzle progress %s; it holds for this run\n",
                     report.cause().c_str());
        return status;
    }
    std::string aside;
    if (setSavedFileAside(files, path, &aside)) {
        std::fprintf(stderr,
                     "trimarble: the puzzle progress %s is not a file the game can read; kept as "
                     "%s; starting afresh\n",
                     path.c_str(), aside.c_str());
        *read = PuzzleProgress();
        return SavedFileMissing;
    }
    std::fprintf(stderr, "trimarble: the puzzle progress %s is not a file the game can read\n",
                 path.c_str());
    return SavedFileUnreadable;
}

void PuzzleStore::recordSolve(const std::string& name, int pairs) {
    shown.recordSolve(name, pairs);
    unsaved.recordSolve(name, pairs);
    if (path.empty()) {
        return;
    }
    PuzzleProgress merged;
    const int status = readFile(&merged);
    if (status != SavedFileRead && status != SavedFileMissing) {
        return;
    }
    merged.merge(unsaved);
    SavedFileReport report;
    if (!writeSavedFile(files, path, merged.format(), &report)) {
        if (!toldWriteFailed) {
            std::fprintf(stderr, "trimarble: cannot save the puzzle progress in %s (%s)\n",
                         path.c_str(), report.cause().c_str());
            toldWriteFailed = 1;
        }
        return;
    }
    unsaved = PuzzleProgress();
    merged.merge(shown);
    shown = merged;
}
