/*
 * Keeps two sets of counts: shown for the screen, and unsaved for what the file has yet to take.
 * recordGame adds the game to both, then reads the file, adds unsaved to what it holds and writes
 * the sum. Each early return leaves unsaved as it is, so the next game carries those counts along.
 */
#include "game/records/StatisticsStore.h"

#include "core/SavedFile.h"
#include "game/records/RecordFile.h"

namespace {

constexpr RecordNaming Naming{"the statistics", "are", "they hold"};

}  // namespace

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
    const int status =
        readRecordFile(files, path, MaxBytes, Naming,
                       [read](const std::string& text) { return parseStatistics(text, read); });
    if (status == SavedFileMissing) {
        *read = Statistics();
    }
    return status;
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
    if (!writeRecordFile(files, path, formatStatistics(merged), Naming, &toldWriteFailed)) {
        return;
    }
    // Cleared only after the write succeeded: sooner would lose the counts, and not at all would
    // add them again at the next game.
    unsaved = Statistics();
    shown = merged;
}
