// The program entry: the command line, start-up, the frame loop, shutdown.
#include <cstdio>

#include "app/Application.h"
#include "app/BaseDirectory.h"
#include "app/CommandLineOptions.h"
#include "app/DataFolder.h"
#include "app/GLState.h"
#include "app/GameEntry.h"
#include "app/RandomSeed.h"

namespace {

const char* const Caption = "Trimarble";
constexpr int ViewWidth = 288;
constexpr int ViewHeight = 416;

}  // namespace

int main(int argc, char** argv) {
    // Asked for the version, the program answers and opens no window.
    if (parseCommandLine(argc, argv).printVersion) {
        std::printf("%s\n", versionLine());
        return 0;
    }
    seedRandomGenerator();
    setBaseDirectoryFromExecutable(argc, argv);
    checkDataFolder();

    Application* application = new Application(0, Caption, ViewWidth, ViewHeight);
    if (!application->hasOpenWindow()) {
        std::fprintf(stderr, "trimarble: cannot open a window: %s\n", application->windowError());
        application->release();
        return 1;
    }
    setupGLState();
    application->addScene(buildTitleScene());
    application->addScene(buildGameScene());
    application->run();
    releaseGameScene();
    application->release();
    return 0;
}
