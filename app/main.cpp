// The program entry: the command line, start-up, the frame loop, shutdown.
#include <cstdio>

#include "app/Application.h"
#include "app/BaseDirectory.h"
#include "app/CommandLineOptions.h"
#include "app/DataFolder.h"
#include "app/FileLayer.h"
#include "app/GLState.h"
#include "app/GameEntry.h"
#include "app/RandomSeed.h"
#include "app/SaveFolders.h"
#include "app/SettingsStore.h"
#include "game/ScoreStore.h"

namespace {

const char* const Caption = "Trimarble";
constexpr int ViewWidth = 288;
constexpr int ViewHeight = 416;

}  // namespace

int main(int argc, char** argv) {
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
    ScoreStore scores(scoresFilePath(), FileLayer::system());
    scores.load();
    setGameProfile(&scores, &settings);

    Application* application = new Application();
    application->openView(Caption, ViewWidth, ViewHeight, settings.settings().scale,
                          settings.settings().fullscreen != 0);
    if (!application->hasOpenWindow()) {
        std::fprintf(stderr, "trimarble: cannot open a window: %s\n", application->windowError());
        application->release();
        setGameProfile(nullptr, nullptr);
        return 1;
    }
    setupGLState();
    application->addScene(buildTitleScene());
    application->addScene(buildGameScene());
    application->run();
    releaseGameScene();
    application->release();
    setGameProfile(nullptr, nullptr);
    return 0;
}
