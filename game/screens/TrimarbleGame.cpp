/*
 * Carries one run of the program from its command line to its exit status. The options are kept in
 * members first, and a recording to play back is decoded into playback; start() then loads the
 * record stores and hands plain pointers to them, and to playback, to the GameScreens it creates.
 * The calls after that go through screens, so start() has to come before firstView(), addScenes()
 * and finish(). finish() compares a completed playback with its recording and lets the screens go.
 */
#include "game/screens/TrimarbleGame.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "app/Application.h"
#include "app/SaveFolders.h"
#include "core/FileLayer.h"
#include "core/SavedFile.h"
#include "game/records/PuzzleStore.h"
#include "game/records/ReplayFile.h"
#include "game/records/ScoreStore.h"
#include "game/records/StatisticsStore.h"
#include "game/records/VersusResults.h"
#include "game/screens/GameScreens.h"

namespace {

// Reads a recording for --replay; answers 1, or 0 with why not in *reason.
int loadReplay(const std::string& path, Replay* replay, std::string* reason) {
    std::string bytes;
    SavedFileReport report;
    const int read = readSavedFile(FileLayer::system(), path, &bytes, MaxReplayBytes, &report);
    if (read == SavedFileTooLarge) {
        *reason = "too large to be a recording";
        return 0;
    }
    if (read == SavedFileNotRegular) {
        *reason = std::string("it is ") + fileKindName(report.kind) + ", not a regular file";
        return 0;
    }
    // A missing file is worded as ENOENT; for the remaining failures the error kept in the report
    // is used.
    if (read != SavedFileRead) {
        *reason = std::strerror(read == SavedFileMissing ? ENOENT : report.error);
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

TrimarbleGame::TrimarbleGame() = default;

// Defined here, where the store classes and GameScreens are complete: the header merely declares
// them, and unique_ptr cannot delete an incomplete type.
TrimarbleGame::~TrimarbleGame() = default;

const char* TrimarbleGame::caption() const {
    return "Trimarble";
}

// A recording to play back is read before anything else is done, so a bad
// one is named without a window ever opening.
int TrimarbleGame::readCommandLine(const CommandLineOptions& options) {
    replayPath = options.replayPath;
    recordPath = options.recordPath;
    replaying = !replayPath.empty();
    unpaced = options.unpaced;
    startVersus = options.versus;
    startTimeAttack = options.timeAttack;
    if (replaying) {
        std::string reason;
        if (!loadReplay(replayPath, &playback, &reason)) {
            std::fprintf(stderr, "trimarble: %s: %s\n", replayPath.c_str(), reason.c_str());
            return 0;
        }
    }
    // A recording that could not be kept is told now, not after the game.
    SavedFileReport report;
    // Checked for a playback as well, since the two options do not exclude each other here.
    if (!recordPath.empty() && !checkSavedFilePath(FileLayer::system(), recordPath, &report)) {
        std::fprintf(stderr, "trimarble: cannot record into %s (%s)\n", recordPath.c_str(),
                     report.cause().c_str());
        return 0;
    }
    return 1;
}

void TrimarbleGame::start(SettingsKeeper* settings) {
    // When this is empty the other three stores get an empty path too, with no file name appended
    // to it.
    const std::string scoresPath = scoresFilePath();
    scores.reset(new ScoreStore(scoresPath, FileLayer::system()));
    scores->load();
    // The matches against the computer are counted beside the scores.
    versusResults.reset(
        new VersusStore(scoresPath.empty() ? std::string() : folderOf(scoresPath) + "/versus",
                        FileLayer::system()));
    versusResults->load();
    // So are the puzzles solved.
    puzzleProgress.reset(
        new PuzzleStore(scoresPath.empty() ? std::string() : folderOf(scoresPath) + "/puzzles",
                        FileLayer::system()));
    puzzleProgress->load();
    // And the figures of every game played.
    statistics.reset(new StatisticsStore(
        scoresPath.empty() ? std::string() : folderOf(scoresPath) + "/statistics",
        FileLayer::system()));
    statistics->load();
    ScreenProfile profile;
    profile.scores = scores.get();
    profile.settings = settings;
    // Points into this object, so playback has to stay in place for as long as the screens use it.
    profile.playback = replaying ? &playback : nullptr;
    profile.recordPath = recordPath;
    profile.versusResults = versusResults.get();
    profile.statistics = statistics.get();
    profile.startVersus = startVersus;
    profile.puzzleProgress = puzzleProgress.get();
    profile.startTimeAttack = startTimeAttack;
    screens.reset(new GameScreens(profile));
}

ViewSize TrimarbleGame::firstView() const {
    return screens->firstView();
}

int TrimarbleGame::addScenes(Application& application) {
    screens->build();
    screens->addTo(application);
    // Unpaced counts for a playback alone; a live game keeps its pacing even when the option is
    // given.
    if (replaying && unpaced) {
        application.stopPacing();
    }
    return 1;
}

int TrimarbleGame::finish() {
    int status = 0;
    // A playback left before its end is not compared, as its score and well may still be short of
    // the recorded ones.
    if (replaying && screens->playbackDone()) {
        const GameResult result = screens->result();
        printGameResult(result);
        if (result.score != playback.finalScore || result.wellDigest != playback.wellDigest) {
            std::fprintf(stderr,
                         "trimarble: %s: the playback drifted from the recording: it came to "
                         "score %" PRId32 " and well %016" PRIx64 ", not score %" PRId32
                         " and well %016" PRIx64 "\n",
                         replayPath.c_str(), result.score, result.wellDigest, playback.finalScore,
                         playback.wellDigest);
            status = 1;
        }
    }
    // Runs with or without a playback, and its failure gives status 1 even if the playback
    // matched.
    if (!screens->endRecording()) {
        status = 1;
    }
    // Released while the stores it was given pointers to still exist.
    screens.reset();
    return status;
}
