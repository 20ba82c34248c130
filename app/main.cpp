// The program entry: the command line, start-up, the frame loop, shutdown.
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/Application.h"
#include "app/BaseDirectory.h"
#include "app/CommandLineOptions.h"
#include "app/DataFolder.h"
#include "core/FileLayer.h"
#include "app/GLState.h"
#include "app/GameEntry.h"
#include "app/RandomSeed.h"
#include "app/SaveFolders.h"
#include "core/SavedFile.h"
#include "app/SettingsStore.h"
#include "game/records/Replay.h"
#include "game/records/ReplayFile.h"
#include "game/records/ScoreStore.h"

namespace {

const char* const Caption = "Trimarble";
constexpr int ViewWidth = 288;
constexpr int ViewHeight = 416;

// Reads a recording for --replay; answers 1, or 0 with why not in *reason.
int loadReplay(const std::string& path, Replay* replay, std::string* reason) {
    std::string bytes;
    const int read = readSavedFile(FileLayer::system(), path, &bytes, MaxReplayBytes);
    if (read == SavedFileTooLarge) {
        *reason = "too large to be a recording";
        return 0;
    }
    if (read != SavedFileRead) {
        *reason = std::strerror(read == SavedFileMissing ? ENOENT : errno);
        return 0;
    }
    const int status = decodeReplay(bytes, replay);
    if (status != ReplayRead) {
        *reason = replayStatusText(status);
        return 0;
    }
    return 1;
}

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
    // A recording to play back is read before anything else is done, so a
    // bad one is named without a window ever opening.
    Replay playback;
    const bool replaying = !options.replayPath.empty();
    if (replaying) {
        std::string reason;
        if (!loadReplay(options.replayPath, &playback, &reason)) {
            std::fprintf(stderr, "trimarble: %s: %s\n", options.replayPath.c_str(), reason.c_str());
            return 2;
        }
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
    setGameReplay(replaying ? &playback : nullptr, options.recordPath.c_str());
    // A playback needs no title: the game scene, added first, starts at once.
    if (!replaying) {
        application->addScene(buildTitleScene());
    }
    application->addScene(buildGameScene());
    if (replaying && options.unpaced) {
        application->stopPacing();
    }
    application->run();
    int status = 0;
    if (replaying && gamePlaybackDone()) {
        int32_t score = 0;
        uint64_t digest = 0;
        gameSceneResult(&score, &digest);
        printGameResult(score, digest);
        if (score != playback.finalScore || digest != playback.wellDigest) {
            std::fprintf(stderr,
                         "trimarble: %s: the playback drifted from the recording: it came to "
                         "score %" PRId32 " and well %016" PRIx64 ", not score %" PRId32
                         " and well %016" PRIx64 "\n",
                         options.replayPath.c_str(), score, digest, playback.finalScore,
                         playback.wellDigest);
            status = 1;
        }
    }
    endGameRecording();
    releaseGameScene();
    setGameReplay(nullptr, nullptr);
    application->release();
    setGameProfile(nullptr, nullptr);
    return status;
}
