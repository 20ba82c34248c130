#include "app/SettingsStore.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/SavedFile.h"
#include "app/SettingsFile.h"

SettingsStore::SettingsStore(const std::string& settingsPath, FileLayer& layer)
    : path(settingsPath), files(layer) {}

int SettingsStore::load() {
    if (path.empty()) {
        return 0;
    }
    std::string text;
    int status = readSavedFile(files, path, &text);
    if (status == SavedFileTooLarge) {
        std::fprintf(
            stderr, "trimarble: the settings file %s is too large to be ours; using the defaults\n",
            path.c_str());
    } else if (status == SavedFileUnreadable) {
        std::fprintf(stderr,
                     "trimarble: cannot read the settings file %s: %s; using the defaults\n",
                     path.c_str(), std::strerror(errno));
    }
    if (status != SavedFileRead) {
        return 0;
    }
    Settings read;
    parseSettings(text, &read);
    // An override made before the load still counts for this run.
    int scale = current.scale;
    int fullscreen = current.fullscreen;
    kept = read;
    current = read;
    if (scaleOverridden) {
        current.scale = scale;
    }
    if (fullscreenOverridden) {
        current.fullscreen = fullscreen;
    }
    return 1;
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
        if (!toldWriteFailed) {
            std::fprintf(stderr,
                         "trimarble: no HOME to keep the settings in; they hold until the game "
                         "ends\n");
            toldWriteFailed = 1;
        }
        return 0;
    }
    if (!writeSavedFile(files, path, formatSettings(kept))) {
        if (!toldWriteFailed) {
            std::fprintf(stderr,
                         "trimarble: cannot save the settings in %s: %s; they hold until the game "
                         "ends\n",
                         path.c_str(), std::strerror(errno));
            toldWriteFailed = 1;
        }
        return 0;
    }
    return 1;
}
