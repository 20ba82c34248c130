#include "app/SettingsStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/SettingsFile.h"
#include "core/SavedFile.h"

SettingsStore::SettingsStore(const std::string& settingsPath, FileLayer& layer)
    : path(settingsPath), files(layer) {}

int SettingsStore::load() {
    if (path.empty()) {
        return 0;
    }
    removeLeftovers(files, path);
    std::string read;
    SavedFileReport report;
    int status = readSavedFile(files, path, &read, MaxSavedFileBytes, &report);
    if (status == SavedFileMissing) {
        return 0;
    }
    if (status == SavedFileNotRegular) {
        std::fprintf(stderr,
                     "trimarble: the settings file %s; using the defaults, and leaving it "
                     "alone\n",
                     report.cause().c_str());
        leftAlone = 1;
        return 0;
    }
    if (status == SavedFileTooLarge) {
        leaveBadFile("is too large to be ours");
        return 0;
    }
    if (status == SavedFileUnreadable) {
        leaveBadFile(std::string("cannot be read (") + std::strerror(report.error) + ")");
        return 0;
    }
    if (!looksLikeSettings(read)) {
        leaveBadFile("is not a settings file");
        return 0;
    }
    Settings settings;
    parseSettings(read, &settings);
    text = read;
    // An override made before the load still counts for this run.
    int scale = current.scale;
    int fullscreen = current.fullscreen;
    kept = settings;
    current = settings;
    if (scaleOverridden) {
        current.scale = scale;
    }
    if (fullscreenOverridden) {
        current.fullscreen = fullscreen;
    }
    return 1;
}

// A bad file is the player's, and may be a newer game's: it is moved out of
// the way, never written over.
void SettingsStore::leaveBadFile(const std::string& what) {
    std::string aside;
    if (setSavedFileAside(files, path, &aside)) {
        std::fprintf(stderr, "trimarble: the settings file %s %s; kept as %s; using the defaults\n",
                     path.c_str(), what.c_str(), aside.c_str());
        return;
    }
    std::fprintf(stderr,
                 "trimarble: the settings file %s %s, and it could not be set aside (%s); using "
                 "the defaults, and leaving it alone\n",
                 path.c_str(), what.c_str(), std::strerror(errno));
    leftAlone = 1;
}

void SettingsStore::overrideScale(int scale) {
    current.scale = scale;
    scaleOverridden = 1;
}

void SettingsStore::overrideFullscreen(int fullscreen) {
    current.fullscreen = fullscreen != 0;
    fullscreenOverridden = 1;
}

int SettingsStore::change(const Settings& changed) {
    // A field the command line set and the player left alone keeps the
    // player's saved value; once the player changes it, the change is theirs.
    Settings next = changed;
    if (scaleOverridden && changed.scale == current.scale) {
        next.scale = kept.scale;
    } else {
        scaleOverridden = 0;
    }
    if (fullscreenOverridden && changed.fullscreen == current.fullscreen) {
        next.fullscreen = kept.fullscreen;
    } else {
        fullscreenOverridden = 0;
    }
    current = changed;
    kept = next;
    if (path.empty()) {
        tellNotSaved("no HOME to keep the settings in");
        return 0;
    }
    if (!clearToWrite()) {
        tellNotSaved("the settings file " + path + " is left alone");
        return 0;
    }
    const std::string rewritten = rewriteSettings(text, kept);
    SavedFileReport report;
    if (!writeSavedFile(files, path, rewritten, &report)) {
        tellNotSaved("cannot save the settings in " + path + " (" + report.cause() + ")");
        return 0;
    }
    text = rewritten;
    return 1;
}

// A file left alone at the load may have gone since, or been mended (a folder
// that could not be searched, a FIFO the player removed): looked at again.
int SettingsStore::clearToWrite() {
    if (!leftAlone) {
        return 1;
    }
    std::string read;
    const int status = readSavedFile(files, path, &read);
    if (status == SavedFileMissing || (status == SavedFileRead && looksLikeSettings(read))) {
        text = status == SavedFileRead ? read : std::string();
        leftAlone = 0;
    }
    return !leftAlone;
}

void SettingsStore::tellNotSaved(const std::string& why) {
    if (!toldWriteFailed) {
        std::fprintf(stderr, "trimarble: %s; the settings hold until the game ends\n", why.c_str());
        toldWriteFailed = 1;
    }
}
