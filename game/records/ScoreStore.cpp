#include "game/records/ScoreStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "core/FileLayer.h"
#include "core/SavedFile.h"
#include "game/records/ReplayFile.h"
#include "game/records/ScoreFile.h"

namespace {

// What reading the file under the lock gave.
enum FileState {
    FileHasTable,    // read: the table, or an empty one for a missing or empty file
    FileWasBad,      // set aside: start from an empty table
    FileOutOfReach,  // could not be read: must not be written over either
};

// Why a file was set aside, beside the ScoreFileStatus values.
constexpr int ScoresTooLarge = -100;
// What reading the best game's recording gave, beside ReplayFileStatus.
constexpr int GameNone = 0;  // no file, or one that could not be read
constexpr int GameTooLarge = -100;

std::string asideStamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

// Renames a bad file to a dated name beside it, never over another file;
// answers 1 with *name set when it was moved.
int moveAside(FileLayer& files, const std::string& path, std::string* name) {
    std::string aside = path + ".bad-" + asideStamp();
    *name = aside;
    for (int n = 2; files.exists(name->c_str()) && n < 1000; ++n) {
        *name = aside + "-" + std::to_string(n);
    }
    return !files.exists(name->c_str()) && files.rename(path.c_str(), name->c_str()) == 0;
}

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
      files(layer),
      shown(capacity),
      unsaved(capacity),
      gamePath(scoresPath.empty() ? std::string() : folderOf(scoresPath) + "/best-game") {}

int ScoreStore::load() {
    int read = loadTable();
    loadBestGame();
    return read;
}

int ScoreStore::loadTable() {
    if (path.empty()) {
        return 0;
    }
    std::string text;
    int status = readSavedFile(files, path, &text);
    if (status == SavedFileMissing) {
        return 0;
    }
    ScoreTable read(shown.capacity());
    if (status == SavedFileRead) {
        status = parseScores(text, &read);
        if (status == ScoresRead) {
            shown = read;
            return 1;
        }
    } else if (status == SavedFileUnreadable) {
        std::fprintf(stderr, "trimarble: cannot read the scores file %s: %s\n", path.c_str(),
                     std::strerror(errno));
        return 0;
    } else {
        status = ScoresTooLarge;
    }
    // Looked at again under the lock: another copy may have just replaced it.
    SavedFileLock lock(files, path + ".lock");
    if (!lock.held()) {
        // A folder the game may not write in: the file is named, and stays.
        setAside(status);
        return 0;
    }
    if (readLocked(&read) == FileHasTable) {
        shown = read;
        return 1;
    }
    return 0;
}

int ScoreStore::readLocked(ScoreTable* read) {
    std::string text;
    int status = readSavedFile(files, path, &text);
    if (status == SavedFileMissing) {
        read->clear();
        return FileHasTable;
    }
    if (status == SavedFileUnreadable) {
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
    if (!moveAside(files, path, &name)) {
        // Kept where it is, and not written over: the table lives in memory.
        std::fprintf(stderr, "trimarble: the scores file %s %s; it could not be set aside (%s)\n",
                     path.c_str(), badReason(status), std::strerror(errno));
        return;
    }
    std::fprintf(stderr, "trimarble: the scores file %s %s; kept as %s; starting a fresh table\n",
                 path.c_str(), badReason(status), name.c_str());
}

int ScoreStore::record(const ScoreEntry& finished) {
    ScoreEntry game = finished;
    if (game.date == 0) {
        game.date = todayAsDate();
    }
    if (path.empty()) {
        if (!toldWriteFailed) {
            std::fprintf(stderr,
                         "trimarble: no HOME to keep the scores in; they hold until the game "
                         "ends\n");
            toldWriteFailed = 1;
        }
        return shown.add(game);
    }
    ScoreTable merged(shown.capacity());
    int state = FileOutOfReach;
    int folderMade = makeFolders(files, folderOf(path));
    // Held until the new file is in place, so another copy reads either the
    // file before this game or the one with it.
    SavedFileLock lock(files, path + ".lock");
    if (folderMade && lock.held()) {
        state = readLocked(&merged);
    }
    // A file set aside or out of reach tells nothing: this run's table stands
    // (it holds the unsaved games already). One that could not be set aside
    // is not written over.
    int writable = state == FileHasTable || (state == FileWasBad && !files.exists(path.c_str()));
    if (state == FileHasTable) {
        merged.merge(unsaved);
    } else {
        merged = shown;
    }
    int rank = merged.add(game);
    int replaced = 0;
    int written = 0;
    if (writable) {
        written = writeSavedFile(files, path, formatScores(merged), &replaced);
    }
    if (replaced) {
        unsaved.clear();
    } else {
        unsaved.add(game);
    }
    if (!written && !toldWriteFailed) {
        std::fprintf(stderr,
                     "trimarble: cannot save the scores in %s: %s; they hold until the game ends\n",
                     path.c_str(), std::strerror(errno));
        toldWriteFailed = 1;
    }
    shown = merged;
    return rank;
}

// --- the best game's recording ---

void ScoreStore::loadBestGame() {
    hasBest = 0;
    if (gamePath.empty()) {
        return;
    }
    int status = readBestGame(&best);
    if (status < 0) {
        // Looked at again under the lock before it is moved: another copy
        // may have just replaced it.
        SavedFileLock lock(files, path + ".lock");
        readBestGameLocked();
        return;
    }
    hasBest = status == ReplayRead;
}

void ScoreStore::readBestGameLocked() {
    hasBest = 0;
    int status = readBestGame(&best);
    if (status == ReplayRead) {
        hasBest = 1;
        return;
    }
    if (status == GameNone) {
        return;
    }
    const char* why = status == GameTooLarge ? "too large" : replayStatusText(status);
    std::string name;
    if (!moveAside(files, gamePath, &name)) {
        std::fprintf(stderr,
                     "trimarble: the best game's recording %s is unusable (%s); it could not be "
                     "set aside (%s)\n",
                     gamePath.c_str(), why, std::strerror(errno));
        return;
    }
    std::fprintf(stderr, "trimarble: the best game's recording %s is unusable (%s); kept as %s\n",
                 gamePath.c_str(), why, name.c_str());
}

int ScoreStore::readBestGame(Replay* read) {
    std::string bytes;
    int status = readSavedFile(files, gamePath, &bytes, MaxReplayBytes);
    if (status == SavedFileMissing) {
        return GameNone;
    }
    if (status == SavedFileUnreadable) {
        std::fprintf(stderr, "trimarble: cannot read the best game's recording %s: %s\n",
                     gamePath.c_str(), std::strerror(errno));
        return GameNone;
    }
    if (status == SavedFileTooLarge) {
        return GameTooLarge;
    }
    return decodeReplay(bytes, read);
}

int ScoreStore::keepBestGame(const Replay& game) {
    if (path.empty()) {
        if (shown.count() == 0 || shown.bestScore() != game.finalScore) {
            return 0;
        }
        best = game;
        hasBest = 1;
        return 1;
    }
    SavedFileLock lock(files, path + ".lock");
    ScoreTable judged(shown.capacity());
    if (lock.held() && readLocked(&judged) == FileHasTable) {
        judged.merge(unsaved);
    } else {
        judged = shown;
    }
    if (judged.count() == 0 || judged.bestScore() != game.finalScore) {
        if (lock.held()) {
            readBestGameLocked();
        }
        return 0;
    }
    best = game;
    hasBest = 1;
    if (!lock.held() || !writeSavedFile(files, gamePath, encodeReplay(game))) {
        if (!toldGameWriteFailed) {
            std::fprintf(stderr,
                         "trimarble: cannot save the best game in %s: %s; it holds until the "
                         "game ends\n",
                         gamePath.c_str(), std::strerror(errno));
            toldGameWriteFailed = 1;
        }
    }
    return 1;
}

int ScoreStore::bestGame(Replay* game) {
    if (!hasBest || shown.count() == 0 || best.finalScore != shown.bestScore()) {
        return 0;
    }
    *game = best;
    return 1;
}
