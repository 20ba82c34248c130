#pragma once

#include <string>

#include "app/Settings.h"

class FileLayer;

// The player's settings kept in the settings file (see SettingsFile.h): read
// once at start-up, written whole at each change. The command line may
// override the window's scale and full screen for one run; such an override is
// never saved, so the file keeps the player's own choice until the player
// changes that setting in the game.
class SettingsStore : public SettingsKeeper {
public:
    // path: the settings file (see SaveFolders.h); empty keeps the settings
    // in memory only. The file layer must outlive the store.
    SettingsStore(const std::string& path, FileLayer& files);

    // Reads the file; answers 1 when it was there and read. A missing file
    // leaves the defaults. A file that cannot be read, is too large or is
    // not a settings file at all is set aside under a dated name, with one
    // line on stderr, and the defaults hold; when it cannot be set aside, or
    // is not a regular file, it is left alone and never written over. Lines
    // it does not understand cost only their setting, and stay in the file.
    // Temporary copies a crash left beside it are removed.
    int load();

    // For this run only: the window's scale the command line asked for
    // (1 to 8).
    void overrideScale(int scale);
    // For this run only: full screen (1) or windowed (0) as asked.
    void overrideFullscreen(int fullscreen);

    const Settings& settings() override { return current; }
    // Takes the change at once and writes the file, keeping its comments and
    // the keys this game does not know in their places; answers 1 when
    // written. When the file cannot be written the change holds for this
    // run, and the first such failure prints one line on stderr.
    int change(const Settings& changed) override;

    // What the file holds, or will when it can be written: the player's
    // choices without this run's overrides.
    const Settings& saved() const { return kept; }

private:
    void leaveBadFile(const std::string& what);
    int clearToWrite();
    void tellNotSaved(const std::string& why);

    std::string path;
    FileLayer& files;
    Settings current;
    Settings kept;
    int scaleOverridden = 0;
    int fullscreenOverridden = 0;
    // The file's text as last read or written, for the next rewrite.
    std::string text;
    // A file that must not be written over: not a regular file, or a bad one
    // that could not be set aside.
    int leftAlone = 0;
    int toldWriteFailed = 0;
};
