#include "game/records/ScoreStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

#include "core/FileLayer.h"
#include "core/SavedFile.h"
#include "game/records/ReplayFile.h"
#include "game/records/ScoreFile.h"

namespace {

// What reading the file under the lock gave.
enum FileState {
    FileHasTable,    // read: the table, or an empty one for a missing or empty file
    FileWasBad,      // set aside: start from an empty table
    FileOutOfReach,  // could not be read, or not a regular file: must not be written over either
    FileLocked,      // another copy holds the lock: try again later
};

// Why a file was set aside, beside the ScoreFileStatus values.
constexpr int ScoresTooLarge = -100;
// What reading the best game's recording gave, beside ReplayFileStatus.
constexpr int GameNone = 0;  // no file, or one that could not be read
constexpr int GameTooLarge = -100;

const char* badReason(int status) {
    switch (status) {
        case ScoresNewer:
            return "was written by a newer version of the game";
        case ScoresTruncated:
            return "is cut short";
        case ScoresTooLarge:
            return "is too large to be ours";
        default:
            return "is not a scores file the game can read";
    }
}

int sameGame(const ScoreEntry& a, const ScoreEntry& b) {
    return a.score == b.score && a.longestChain == b.longestChain &&
           a.pairsDropped == b.pairsDropped && a.date == b.date;
}

}  // namespace

int todayAsDate() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    if (now == static_cast<std::time_t>(-1) || !localtime_r(&now, &local)) {
        return 0;
    }
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

ScoreStore::ScoreStore(const std::string& scoresPath, FileLayer& layer, int capacity)
    : path(scoresPath),
      lockPath(scoresPath.empty() ? std::string() : scoresPath + ".lock"),
      files(layer),
      shown(capacity),
      unsaved(capacity) {
    if (!scoresPath.empty()) {
        gamePath[static_cast<int>(GameKind::Endless)] = folderOf(scoresPath) + "/best-game";
        gamePath[static_cast<int>(GameKind::TimeAttack)] =
            folderOf(scoresPath) + "/best-time-attack";
    }
}

int ScoreStore::load() {
    if (!path.empty()) {
        removeLeftovers(files, path);
        for (const std::string& game : gamePath) {
            removeLeftovers(files, game);
        }
    }
    int read = loadTable();
    loadBestGame(GameKind::Endless);
    loadBestGame(GameKind::TimeAttack);
    return read;
}

int ScoreStore::loadTable() {
    if (path.empty()) {
        return 0;
    }
    std::string text;
    SavedFileReport report;
    int status = readSavedFile(files, path, &text, MaxSavedFileBytes, &report);
    if (status == SavedFileMissing) {
        return 0;
    }
    ScoreTables read(shown.capacity());
    if (status == SavedFileRead) {
        status = parseScores(text, &read);
        if (status == ScoresRead) {
            shown = read;
            return 1;
        }
    } else if (status == SavedFileNotRegular) {
        std::fprintf(stderr, "trimarble: the scores file %s; leaving it alone\n",
                     report.cause().c_str());
        return 0;
    } else if (status == SavedFileUnreadable) {
        std::fprintf(stderr, "trimarble: cannot read the scores file %s\n", report.cause().c_str());
        return 0;
    } else {
        status = ScoresTooLarge;
    }
    // Looked at again under the lock: another copy may have just replaced it.
    SavedFileLock lock(files, lockPath);
    if (lock.busy()) {
        // The next record looks at it again, under the lock.
        return 0;
    }
    if (!lock.held()) {
        // A folder the game may not write in: the file is named, and stays.
        setAside(status);
        return 0;
    }
    if (readLocked(&read, &report) == FileHasTable) {
        shown = read;
        return 1;
    }
    return 0;
}

int ScoreStore::readLocked(ScoreTables* read, SavedFileReport* report) {
    std::string text;
    int status = readSavedFile(files, path, &text, MaxSavedFileBytes, report);
    if (status == SavedFileMissing) {
        read->clear();
        return FileHasTable;
    }
    if (status == SavedFileUnreadable || status == SavedFileNotRegular) {
        return FileOutOfReach;
    }
    if (status == SavedFileRead) {
        status = parseScores(text, read);
        if (status == ScoresRead) {
            return FileHasTable;
        }
    } else {
        status = ScoresTooLarge;
    }
    setAside(status);
    read->clear();
    return FileWasBad;
}

void ScoreStore::setAside(int status) {
    std::string name;
    if (!setSavedFileAside(files, path, &name)) {
        // Kept where it is, and not written over: the table lives in memory.
        std::fprintf(stderr, "trimarble: the scores file %s %s; it could not be set aside (%s)\n",
                     path.c_str(), badReason(status), std::strerror(errno));
        return;
    }
    std::fprintf(stderr, "trimarble: the scores file %s %s; kept as %s; starting a fresh table\n",
                 path.c_str(), badReason(status), name.c_str());
}

int ScoreStore::record(const ScoreEntry& finished, GameKind kind) {
    ScoreEntry game = finished;
    if (game.date == 0) {
        game.date = todayAsDate();
    }
    lastRecorded = game;
    lastKind = kind;
    lastSaved = 0;
    bestWaiting = 0;
    if (path.empty()) {
        if (!toldWriteFailed) {
            std::fprintf(stderr,
                         "trimarble: no HOME to keep the scores in; they hold until the game "
                         "ends\n");
            toldWriteFailed = 1;
        }
        return shown.of(kind).add(game);
    }
    int rank = 0;
    saveTable(&game, &rank);
    return rank;
}

// Writes the file with this run's unsaved games, and game when given, merged
// into what the file holds now; answers the FileState it found, and game's
// rank in *rank.
int ScoreStore::saveTable(const ScoreEntry* game, int* rank) {
    ScoreTables merged(shown.capacity());
    SavedFileReport report;
    int state = FileOutOfReach;
    // Held until the new file is in place, so another copy reads either the
    // file before this game or the one with it.
    std::unique_ptr<SavedFileLock> lock;
    // A retry follows a try that opened the lock file, so its folder is
    // there: each frame of the wait costs only the lock's own calls.
    if (!game || makeFolders(files, folderOf(path), &report)) {
        lock.reset(new SavedFileLock(files, lockPath));
        if (lock->held()) {
            state = readLocked(&merged, &report);
        } else if (lock->busy()) {
            state = FileLocked;
        } else {
            report = lock->trouble();
        }
    }
    // A file set aside or out of reach tells nothing: this run's table stands
    // (it holds the unsaved games already). One that could not be set aside
    // is not written over.
    const int writable =
        state == FileHasTable || (state == FileWasBad && !files.exists(path.c_str()));
    if (state == FileHasTable) {
        merged.merge(unsaved);
    } else {
        merged = shown;
    }
    if (game) {
        *rank = merged.of(lastKind).add(*game);
    }
    int written = 0;
    if (writable) {
        written = writeSavedFile(files, path, formatScores(merged), &report);
    }
    if (report.replaced) {
        unsaved.clear();
        lastSaved = 1;
    } else if (game) {
        unsaved.of(lastKind).add(*game);
    }
    shown = merged;
    if (state == FileLocked) {
        if (!waiting) {
            waiting = 1;
            waited = 0.0f;
        }
        return state;
    }
    waiting = 0;
    if (!written) {
        tellNotSaved(report);
    }
    if (bestWaiting && lock && lock->held()) {
        writeBestGame(*lock);
    }
    return state;
}

int ScoreStore::retrySaving(float dt) {
    if (!waiting) {
        return 0;
    }
    waited += dt;
    if (saveTable(nullptr, nullptr) != FileLocked) {
        return 0;
    }
    if (waited < LockPatience) {
        return 1;
    }
    waiting = 0;
    bestWaiting = 0;
    std::fprintf(stderr,
                 "trimarble: another copy of the game has held the lock %s for %g s; the scores "
                 "hold until the next game\n",
                 lockPath.c_str(), static_cast<double>(LockPatience));
    return 0;
}

void ScoreStore::tellNotSaved(const SavedFileReport& report) {
    if (toldWriteFailed) {
        return;
    }
    std::fprintf(stderr,
                 "trimarble: cannot save the scores in %s (%s); they hold until the game "
                 "ends\n",
                 path.c_str(), report.cause().c_str());
    toldWriteFailed = 1;
}

// --- the best game's recording ---

void ScoreStore::loadBestGame(GameKind kind) {
    const int k = static_cast<int>(kind);
    hasBest[k] = 0;
    if (gamePath[k].empty()) {
        return;
    }
    int status = readBestGame(kind, &best[k]);
    if (status < 0) {
        // Looked at again under the lock before it is moved: another copy
        // may have just replaced it.
        SavedFileLock lock(files, lockPath);
        if (!lock.busy()) {
            readBestGameLocked(kind);
        }
        return;
    }
    hasBest[k] = status == ReplayRead;
}

// A recording of another kind of game than its file's is not trusted.
void ScoreStore::readBestGameLocked(GameKind kind) {
    const int k = static_cast<int>(kind);
    const std::string& file = gamePath[k];
    hasBest[k] = 0;
    int status = readBestGame(kind, &best[k]);
    if (status == ReplayRead) {
        hasBest[k] = 1;
        return;
    }
    if (status == GameNone) {
        return;
    }
    const char* why = status == GameTooLarge ? "too large" : replayStatusText(status);
    std::string name;
    if (!setSavedFileAside(files, file, &name)) {
        std::fprintf(stderr,
                     "trimarble: the best game's recording %s is unusable (%s); it could not be "
                     "set aside (%s)\n",
                     file.c_str(), why, std::strerror(errno));
        return;
    }
    std::fprintf(stderr, "trimarble: the best game's recording %s is unusable (%s); kept as %s\n",
                 file.c_str(), why, name.c_str());
}

int ScoreStore::readBestGame(GameKind kind, Replay* read) {
    const std::string& file = gamePath[static_cast<int>(kind)];
    std::string bytes;
    SavedFileReport report;
    int status = readSavedFile(files, file, &bytes, MaxReplayBytes, &report);
    if (status == SavedFileMissing) {
        return GameNone;
    }
    if (status == SavedFileNotRegular) {
        std::fprintf(stderr, "trimarble: the best game's recording %s; leaving it alone\n",
                     report.cause().c_str());
        return GameNone;
    }
    if (status == SavedFileUnreadable) {
        std::fprintf(stderr, "trimarble: cannot read the best game's recording %s\n",
                     report.cause().c_str());
        return GameNone;
    }
    if (status == SavedFileTooLarge) {
        return GameTooLarge;
    }
    Replay decoded;
    status = decodeReplay(bytes, &decoded);
    if (status == ReplayRead && (decoded.isVersus() || gameKindOf(decoded) != kind)) {
        return ReplayBadValues;
    }
    if (status == ReplayRead) {
        *read = decoded;
    }
    return status;
}

int ScoreStore::keepBestGame(const Replay& game) {
    const GameKind kind = gameKindOf(game);
    const int k = static_cast<int>(kind);
    if (game.isVersus()) {
        return 0;
    }
    if (path.empty() || waiting) {
        if (shown.of(kind).count() == 0 || shown.of(kind).bestScore() != game.finalScore) {
            return 0;
        }
        best[k] = game;
        hasBest[k] = 1;
        // Written after the scores, once the lock is free.
        bestWaiting = waiting;
        return 1;
    }
    SavedFileLock lock(files, lockPath);
    if (lock.busy()) {
        waiting = 1;
        waited = 0.0f;
        return keepBestGame(game);
    }
    ScoreTables judged(shown.capacity());
    SavedFileReport report;
    if (lock.held() && readLocked(&judged, &report) == FileHasTable) {
        judged.merge(unsaved);
    } else {
        judged = shown;
    }
    if (judged.of(kind).count() == 0 || judged.of(kind).bestScore() != game.finalScore) {
        // Another copy may have recorded a better game since: its recording
        // is the best game.
        if (lock.held()) {
            readBestGameLocked(kind);
        }
        return 0;
    }
    best[k] = game;
    hasBest[k] = 1;
    writeBestGame(lock);
    return 1;
}

// Under the lock, once the scores are saved: the recording goes to the file
// only when the scores file on disk names this game first, so the two files
// never disagree; otherwise it holds for this run, and the file's stays.
int ScoreStore::writeBestGame(SavedFileLock& lock) {
    bestWaiting = 0;
    const int k = static_cast<int>(lastKind);
    const std::string& file = gamePath[k];
    if (!lock.held() || !lastSaved || !hasBest[k] || gameKindOf(best[k]) != lastKind ||
        best[k].finalScore != lastRecorded.score) {
        return 0;
    }
    ScoreTables onDisk(shown.capacity());
    SavedFileReport report;
    if (readLocked(&onDisk, &report) != FileHasTable || onDisk.of(lastKind).count() == 0 ||
        !sameGame(onDisk.of(lastKind).entry(0), lastRecorded)) {
        return 0;
    }
    if (!writeSavedFile(files, file, encodeReplay(best[k]), &report)) {
        if (!toldGameWriteFailed) {
            std::fprintf(stderr,
                         "trimarble: cannot save the best game in %s (%s); it holds until the "
                         "game ends\n",
                         file.c_str(), report.cause().c_str());
            toldGameWriteFailed = 1;
        }
        return 0;
    }
    return 1;
}

int ScoreStore::bestGame(Replay* game, GameKind kind) {
    const int k = static_cast<int>(kind);
    if (!hasBest[k] || shown.of(kind).count() == 0 ||
        best[k].finalScore != shown.of(kind).bestScore()) {
        return 0;
    }
    *game = best[k];
    return 1;
}
