#include "game/records/StatisticsStore.h"

#include <cstdio>

#include "core/SavedFile.h"

StatisticsStore::StatisticsStore(const std::string& filePath, FileLayer& layer)
    : path(filePath), files(layer) {}

int StatisticsStore::load() {
    if (path.empty()) {
        return 0;
    }
    removeLeftovers(files, path);
    return readFile(&shown) == SavedFileRead;
}

// Reads the file; a bad or oversized one is set aside and counts as none.
int StatisticsStore::readFile(Statistics* read) {
    std::string text;
    SavedFileReport report;
    const int status = readSavedFile(files, path, &text, MaxBytes, &report);
    if (status == SavedFileMissing) {
        *read = Statistics();
        return status;
    }
    if (status == SavedFileRead && parseStatistics(text, read)) {
        return status;
    }
    if (status == SavedFileNotRegular || status == SavedFileUnreadable) {
        std::fprintf(stderr, "trimarble: cannot read the statistics %s; they hold for this run\n",
                     report.cause().c_str());
        return status;
    }
    std::string aside;
    if (setSavedFileAside(files, path, &aside)) {
        std::fprintf(stderr,
                     "trimarble: the statistics %s are not a file the game can read; kept as %s; "
                     "starting afresh\n",
                     path.c_str(), aside.c_str());
        *read = Statistics();
        return SavedFileMissing;
    }
    std::fprintf(stderr, "trimarble: the statistics %s are not a file the game can read\n",
                 path.c_str());
    return SavedFileUnreadable;
}

void StatisticsStore::recordGame(const Statistics& game) {
    unsaved.add(game);
    shown.add(game);
    if (path.empty()) {
        return;
    }
    Statistics merged;
    const int status = readFile(&merged);
    if (status != SavedFileRead && status != SavedFileMissing) {
        return;
    }
    merged.add(unsaved);
    SavedFileReport report;
    if (!writeSavedFile(files, path, formatStatistics(merged), &report)) {
        if (!toldWriteFailed) {
            std::fprintf(stderr, "trimarble: cannot save the statistics in %s (%s)\n", path.c_str(),
                         report.cause().c_str());
            toldWriteFailed = 1;
        }
        return;
    }
    unsaved = Statistics();
    shown = merged;
}
