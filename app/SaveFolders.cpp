/*
 * Builds the paths of the scores and settings files from environment values. baseFolder picks the
 * folder and gameFile adds the game's own part, passing an empty base through as an empty path.
 * Nothing is created or checked on disk.
 */
#include "app/SaveFolders.h"

#include <cstdlib>

namespace {

int isAbsolute(const char* path) {
    return path && path[0] == '/';
}

// The XDG folder when it is an absolute path, else HOME joined with the usual
// place; empty when neither will do.
std::string baseFolder(const char* xdgValue, const char* home, const char* underHome) {
    if (isAbsolute(xdgValue)) {
        return xdgValue;
    }
    if (isAbsolute(home)) {
        std::string base = home;
        // An absolute path has at least one character, so back() is valid here. A HOME of "/"
        // gives "/.config", not "//.config".
        if (base.back() != '/') {
            base += '/';
        }
        return base + underHome;
    }
    return std::string();
}

// With base "/home/player/.config" and name "settings" the answer is
// "/home/player/.config/trimarble/settings".
std::string gameFile(const std::string& base, const char* name) {
    if (base.empty()) {
        return base;
    }
    std::string path = base;
    if (path.back() != '/') {
        path += '/';
    }
    return path + "trimarble/" + name;
}

}  // namespace

std::string scoresFilePath(const char* xdgDataHome, const char* home) {
    return gameFile(baseFolder(xdgDataHome, home, ".local/share"), "scores");
}

std::string settingsFilePath(const char* xdgConfigHome, const char* home) {
    return gameFile(baseFolder(xdgConfigHome, home, ".config"), "settings");
}

std::string scoresFilePath() {
    return scoresFilePath(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::string settingsFilePath() {
    return settingsFilePath(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
}
