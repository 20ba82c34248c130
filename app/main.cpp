// The program entry: start-up, the frame loop, shutdown.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "app/Application.h"
#include "app/GLState.h"
#include "core/CommandLine.h"
#include "game/GameScenes.h"
#include "platform/ExecutablePath.h"

namespace {

const char* const Caption = "Trimarble";
constexpr int ViewWidth = 288;
constexpr int ViewHeight = 416;

// Assets are found beside the program. argv[0] may be a bare name found on
// PATH or a link, so the real path of the running executable stands in for it.
void setBaseDirectory(int argc, char** argv) {
    static char realPath[PATH_MAX];
    char* arguments[] = {realPath, nullptr};
    if (executablePath(realPath, sizeof realPath)) {
        CommandLine::instance()->setBaseDirectory(1, arguments);
    } else {
        CommandLine::instance()->setBaseDirectory(argc, argv);
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    setBaseDirectory(argc, argv);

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
