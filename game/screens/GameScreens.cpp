// The game's screens: how each scene is built, and what the play screen's
// game means to the command line (--record, --replay).
#include "game/screens/GameScreens.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <vector>

#include "app/ApplicationBase.h"
#include "app/OrthoCamera.h"
#include "app/Scene.h"
#include "app/Settings.h"
#include "core/CommandLine.h"
#include "core/FileLayer.h"
#include "core/RefCounted.h"
#include "core/SavedFile.h"
#include "game/records/ReplayFile.h"
#include "game/records/ScoreTable.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/LessonNode_internal.h"
#include "game/screens/PictureScaleNode_internal.h"
#include "game/screens/PuzzleNode_internal.h"
#include "game/screens/PuzzleSelectNode_internal.h"
#include "game/screens/PuzzleShelf_internal.h"
#include "game/screens/ScreenViews_internal.h"
#include "game/screens/SoundControlNode_internal.h"
#include "game/screens/StatisticsNode_internal.h"
#include "game/screens/TitleNode_internal.h"
#include "game/screens/VersusNode_internal.h"

namespace {

// Writes a recording where --record asked; a failure is one line on stderr
// and the game goes on. Answers 1 when written.
int writeRecording(const std::string& path, const Replay& recording) {
    SavedFileReport report;
    if (!writeSavedFile(FileLayer::system(), path, encodeReplay(recording), &report)) {
        std::fprintf(stderr, "trimarble: cannot write the recording %s (%s)\n", path.c_str(),
                     report.cause().c_str());
        return 0;
    }
    return 1;
}

// Gives a save of the scores that found another copy holding the lock its
// next try, each frame, whichever screen is shown.
class ScoreSaveNode : public Node {
public:
    explicit ScoreSaveNode(ScoreBook* scores) : Node("ScoreSave"), scores(scores) {}
    int update(float dt) override {
        if (scores) {
            scores->retrySaving(dt);
        }
        return 1;
    }
    // It shows nothing: a save still waiting goes on with the next frame
    // something else asks for.
    float secondsUntilChange() const override { return Still; }

private:
    ScoreBook* scores;
};

// Settings for screens handed none: kept for the run, so that both screens
// agree on what the player chose.
class RunSettings : public SettingsKeeper {
public:
    const Settings& settings() override { return kept; }
    int change(const Settings& changed) override {
        kept = changed;
        return 0;
    }

private:
    Settings kept;
};

}  // namespace

// --- the scenes ---

// A scene and a reference on every node in it, in the order added.
struct GameScreens::Screen {
    Ref<Scene> scene;
    std::vector<Ref<Node>> nodes;

    // Appends node to the scene's walks and holds the reference it came with.
    template <typename T>
    T* add(T* node) {
        scene->addNode(node, 0);
        nodes.emplace_back(node);
        return node;
    }
    // The backdrop, third of every screen.
    BackdropNode* backdrop() const { return static_cast<BackdropNode*>(nodes[2].get()); }
};

// Follows the play screen's game, or the versus screen's match, for the
// command line: writes each recorded game as it ends, and ends the program
// when a playback is done. Updated after its screen, so it sees each frame's
// outcome.
class GameScreens::ReplayWatchNode : public Node {
public:
    ReplayWatchNode(GameNode* play, VersusNode* versus, const Replay* playback,
                    const std::string& recordPath)
        : Node("ReplayWatch"),
          play(play),
          versus(versus),
          playback(playback),
          recordPath(recordPath) {}

    int enter() override {
        written = 0;
        return 1;
    }
    // Draws nothing; the game it follows answers for itself.
    float secondsUntilChange() const override { return Still; }
    int update(float) override {
        if (playback) {
            return playbackDone() ? 0 : 1;
        }
        if (ended() && !written) {
            keep();
        }
        return 1;
    }
    // A game still being played is ended where it stands and kept.
    void endGame() {
        if (playback || written || recording().frameDts.empty()) {
            return;
        }
        if (play) {
            play->finishRecording();
        } else {
            versus->finishRecording();
        }
        keep();
    }
    int playbackDone() const { return play ? play->playbackDone() : versus->playbackDone(); }

    int failed = 0;  // a recording could not be written

private:
    const Replay& recording() const { return play ? play->recording() : versus->recording(); }
    int ended() const { return play ? play->rules.gameOver : versus->match.matchOver(); }
    void keep() {
        written = 1;
        if (recordPath.empty()) {
            return;
        }
        if (!writeRecording(recordPath, recording())) {
            failed = 1;
        }
        printGameResult(GameResult{recording().finalScore, recording().wellDigest});
    }

    GameNode* play;      // held by the same screen, or null
    VersusNode* versus;  // held by the same screen, or null
    const Replay* playback;
    std::string recordPath;
    int written = 0;
};

GameScreens::GameScreens(const ScreenProfile& given) : profile(given) {
    if (profile.settings) {
        applySoundLevels(profile.settings->settings());
    } else {
        runSettings.reset(new RunSettings());
    }
}

// Each screen's nodes go, then its scene; the settings kept for the run
// outlive the sound nodes that refer to them.
GameScreens::~GameScreens() = default;

int GameScreens::build() {
    if (play || versus) {
        return 0;
    }
    if (!profile.playback) {
        buildTitle();
        buildPuzzles();
        buildStatistics();
        buildLesson();
    }
    if (!profile.playback || !profile.playback->isVersus()) {
        buildPlay();
    }
    if (!profile.playback || profile.playback->isVersus()) {
        buildVersus();
    }
    if (titleScreen) {
        titleScreen->versus = versusScreen;
        titleScreen->puzzlesOffered = puzzleSelect != nullptr;
        titleScreen->statisticsOffered = statisticsShown != nullptr;
        titleScreen->lessonOffered = lesson != nullptr;
        titleScreen->play = playScreen;
    }
    return 1;
}

std::unique_ptr<GameScreens::Screen> GameScreens::makeScreen(const char* name, ViewSize view,
                                                             Node* screenNode) {
    std::unique_ptr<Screen> screen(new Screen());
    screen->scene.reset(new Scene(name));
    // First, so every picture drawn after it comes from the matching set.
    screen->add(new PictureScaleNode());
    OrthoCamera* camera = screen->add(new OrthoCamera());
    camera->viewportSize.set(static_cast<float>(view.width), static_cast<float>(view.height));
    // Wide enough to cover the view however it turns.
    screen->add(new BackdropNode(view.width > PlayView.width ? 10 : 6, view));
    screen->add(screenNode);
    screen->add(new ScoreSaveNode(profile.scores));
    // Last, so that its note draws over everything else.
    screen->add(new SoundControlNode(profile.settings ? profile.settings : runSettings.get()));
    return screen;
}

void GameScreens::buildTitle() {
    titleScreen = new TitleNode();
    titleScreen->scores = profile.scores;
    title = makeScreen("Title", TitleView, titleScreen);
}

void GameScreens::buildPlay() {
    playScreen = new GameNode();
    play = makeScreen("Game", PlayView, playScreen);
    playScreen->backdrop = play->backdrop();
    playScreen->scores = profile.scores;
    playScreen->settingsKeeper = profile.settings ? profile.settings : runSettings.get();
    playScreen->statistics = profile.statistics;
    playScreen->setPlayback(profile.playback);
    playScreen->timeAttack = profile.startTimeAttack && !profile.playback ? 1 : 0;
    // After the play screen, so that it sees each frame's outcome.
    replayWatch =
        play->add(new ReplayWatchNode(playScreen, nullptr, profile.playback, profile.recordPath));
}

void GameScreens::buildVersus() {
    versusScreen = new VersusNode();
    versus = makeScreen("Versus", VersusScreenView, versusScreen);
    versusScreen->backdrop = versus->backdrop();
    versusScreen->results = profile.versusResults;
    versusScreen->settingsKeeper = profile.settings ? profile.settings : runSettings.get();
    versusScreen->statistics = profile.statistics;
    versusScreen->setPlayback(profile.playback);
    if (profile.playback) {
        versusScreen->setOpponent(profile.playback->mode & Replay::OpponentMask);
    } else if (profile.startVersus >= 0) {
        versusScreen->setOpponent(profile.startVersus);
    }
    versusWatch = versus->add(
        new ReplayWatchNode(nullptr, versusScreen, profile.playback, profile.recordPath));
}

// The puzzles are read once, here; the two screens share them.
void GameScreens::buildPuzzles() {
    shelf.reset(new PuzzleShelf());
    shelf->book = profile.puzzleProgress;
    if (profile.puzzleFolder.empty()) {
        Ref<Text> folder(makeAssetPath("data/puzzles"));
        shelf->load(folder->c_str());
    } else {
        shelf->load(profile.puzzleFolder);
    }
    puzzleSelectScreen = new PuzzleSelectNode();
    puzzleSelectScreen->shelf = shelf.get();
    puzzleSelect = makeScreen("PuzzleSelect", PlayView, puzzleSelectScreen);
    puzzleScreen = new PuzzleNode();
    puzzleScreen->shelf = shelf.get();
    puzzleScreen->settingsKeeper = profile.settings ? profile.settings : runSettings.get();
    puzzleScreen->statistics = profile.statistics;
    puzzlePlay = makeScreen("Puzzle", PlayView, puzzleScreen);
    // Escape leaves a puzzle and the select screen instead of the program.
    puzzleSelect->scene->quitGoesBack = 1;
    puzzlePlay->scene->quitGoesBack = 1;
}

// The figures of every game, with the solved puzzles and the matches won
// from their own books.
void GameScreens::buildStatistics() {
    statisticsScreen = new StatisticsNode();
    statisticsScreen->statistics = profile.statistics;
    statisticsScreen->puzzles = profile.puzzleProgress;
    statisticsScreen->versus = profile.versusResults;
    statisticsShown = makeScreen("Statistics", PlayView, statisticsScreen);
    // Escape goes back to the title instead of ending the program.
    statisticsShown->scene->quitGoesBack = 1;
}

void GameScreens::buildLesson() {
    lessonScreen = new LessonNode();
    lesson = makeScreen("Lesson", PlayView, lessonScreen);
    // Escape leaves the lesson instead of the program.
    lesson->scene->quitGoesBack = 1;
}

int GameScreens::startsInVersus() const {
    return profile.playback ? profile.playback->isVersus() : profile.startVersus >= 0;
}

// A playback of a game alone, or a time-attack game asked for at start.
int GameScreens::startsInPlay() const {
    return !startsInVersus() && (profile.playback || profile.startTimeAttack);
}

int GameScreens::addTo(ApplicationBase& application) {
    int added = 1;
    // The first scene added is the one the program starts on.
    Screen* first = startsInVersus() ? versus.get() : startsInPlay() ? play.get() : title.get();
    for (Screen* screen : {first, title.get(), play.get(), versus.get(), puzzleSelect.get(),
                           puzzlePlay.get(), lesson.get(), statisticsShown.get()}) {
        if (screen && !application.findScene(screen->scene->getName()) &&
            !application.addScene(screen->scene.get())) {
            added = 0;
        }
    }
    return added;
}

ViewSize GameScreens::firstView() const {
    if (startsInVersus()) {
        return VersusScreenView;
    }
    return startsInPlay() ? PlayView : TitleView;
}

// --- what the screens show ---

Scene* GameScreens::titleScene() const {
    return title ? title->scene.get() : nullptr;
}

Scene* GameScreens::gameScene() const {
    return play ? play->scene.get() : nullptr;
}

TitleNode* GameScreens::titleNode() const {
    return titleScreen;
}

GameNode* GameScreens::gameNode() const {
    return playScreen;
}

Scene* GameScreens::versusScene() const {
    return versus ? versus->scene.get() : nullptr;
}

VersusNode* GameScreens::versusNode() const {
    return versusScreen;
}

Scene* GameScreens::puzzleSelectScene() const {
    return puzzleSelect ? puzzleSelect->scene.get() : nullptr;
}

Scene* GameScreens::puzzleScene() const {
    return puzzlePlay ? puzzlePlay->scene.get() : nullptr;
}

PuzzleSelectNode* GameScreens::puzzleSelectNode() const {
    return puzzleSelectScreen;
}

PuzzleNode* GameScreens::puzzleNode() const {
    return puzzleScreen;
}

Scene* GameScreens::statisticsScene() const {
    return statisticsShown ? statisticsShown->scene.get() : nullptr;
}

StatisticsNode* GameScreens::statisticsNode() const {
    return statisticsScreen;
}

Scene* GameScreens::lessonScene() const {
    return lesson ? lesson->scene.get() : nullptr;
}

LessonNode* GameScreens::lessonNode() const {
    return lessonScreen;
}

GameResult GameScreens::result() const {
    if (profile.playback && profile.playback->isVersus() && versusScreen) {
        return GameResult{versusScreen->match.rules(0).score,
                          versusWellDigest(versusScreen->match)};
    }
    if (!playScreen) {
        return GameResult();
    }
    return GameResult{playScreen->rules.score, wellDigest(playScreen->rules.board)};
}

int GameScreens::playbackDone() const {
    return (playScreen && playScreen->playbackDone()) ||
           (versusScreen && versusScreen->playbackDone());
}

int GameScreens::endRecording() {
    int written = 1;
    for (ReplayWatchNode* watch : {replayWatch, versusWatch}) {
        if (watch) {
            watch->endGame();
            written = written && !watch->failed;
        }
    }
    return written;
}

void printGameResult(const GameResult& result) {
    std::printf("score %" PRId32 "\nwell %016" PRIx64 "\n", result.score, result.wellDigest);
    std::fflush(stdout);
}
