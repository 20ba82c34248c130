#include "app/RunGame.h"

#include <cstdio>

#include "app/Application.h"
#include "app/BaseDirectory.h"
#include "app/CommandLineOptions.h"
#include "app/DataFolder.h"
#include "app/GLState.h"
#include "app/Game.h"
#include "app/RandomSeed.h"
#include "app/SaveFolders.h"
#include "app/SettingsStore.h"
#include "core/FileLayer.h"
#include "core/RefCounted.h"

int runGame(int argc, char** argv, Game& game) {
    // Asked for help or the version, or given what it does not understand,
    // the program answers and opens no window.
    CommandLineOptions options = parseCommandLine(argc, argv);
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s\n%s", options.error.c_str(), usageText());
        return 2;
    }
    if (options.printHelp) {
        std::printf("%s", usageText());
        return 0;
    }
    if (options.printVersion) {
        std::printf("%s\n", versionLine());
        return 0;
    }
    if (!game.readCommandLine(options)) {
        return 2;
    }
    seedRandomGenerator();
    setBaseDirectoryFromExecutable(argc, argv);
    checkDataFolder();

    // The player's settings, with the command line's choices over them for
    // this run only: they are never written back for the player.
    SettingsStore settings(settingsFilePath(), FileLayer::system());
    settings.load();
    if (options.scale != 0) {
        settings.overrideScale(options.scale);
    }
    if (options.fullscreenGiven) {
        settings.overrideFullscreen(options.fullscreen);
    }
    game.start(&settings);

    Ref<Application> application(new Application());
    const ViewSize view = game.firstView();
    application->openView(game.caption(), view.width, view.height, settings.settings().scale,
                          settings.settings().fullscreen != 0);
    if (!application->hasOpenWindow()) {
        std::fprintf(stderr, "trimarble: cannot open a window: %s\n", application->windowError());
        return 1;
    }
    setupGLState();
    if (game.addScenes(*application)) {
        application->run();
    }
    // The screens go while the window and its context still exist.
    return game.finish();
}
