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
#include "core/FileLayer.h"
#include "core/RefCounted.h"
#include "core/SavedFile.h"
#include "game/records/ReplayFile.h"
#include "game/records/ScoreTable.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/PictureScaleNode_internal.h"
#include "game/screens/ScreenViews_internal.h"
#include "game/screens/SoundControlNode_internal.h"
#include "game/screens/TitleNode_internal.h"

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

// Follows the play screen's game for the command line: writes each recorded
// game as it ends, and ends the program when a playback is done. Updated
// after the play screen, so it sees each frame's outcome.
class GameScreens::ReplayWatchNode : public Node {
public:
    ReplayWatchNode(GameNode* play, const Replay* playback, const std::string& recordPath)
        : Node("ReplayWatch"), play(play), playback(playback), recordPath(recordPath) {}

    int enter() override {
        written = 0;
        return 1;
    }
    // Draws nothing; the game it follows answers for itself.
    float secondsUntilChange() const override { return Still; }
    int update(float) override {
        if (playback) {
            return play->playbackDone() ? 0 : 1;
        }
        if (play->rules.gameOver && !written) {
            keep();
        }
        return 1;
    }
    // A game still being played is ended where it stands and kept.
    void endGame() {
        if (playback || written || play->recording().frameDts.empty()) {
            return;
        }
        play->finishRecording();
        keep();
    }

private:
    void keep() {
        written = 1;
        if (recordPath.empty()) {
            return;
        }
        if (!writeRecording(recordPath, play->recording())) {
            failed = 1;
        }
        printGameResult(GameResult{play->recording().finalScore, play->recording().wellDigest});
    }

    GameNode* play;  // held by the same screen
    const Replay* playback;
    std::string recordPath;
    int written = 0;

public:
    int failed = 0;  // a recording could not be written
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
    if (play) {
        return 0;
    }
    if (!profile.playback) {
        buildTitle();
    }
    buildPlay();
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
    screen->add(new BackdropNode());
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
    playScreen->setPlayback(profile.playback);
    // After the play screen, so that it sees each frame's outcome.
    replayWatch = play->add(new ReplayWatchNode(playScreen, profile.playback, profile.recordPath));
}

int GameScreens::addTo(ApplicationBase& application) {
    int added = 1;
    // The first scene added is the one the program starts on.
    for (Screen* screen : {title.get(), play.get()}) {
        if (screen && !application.addScene(screen->scene.get())) {
            added = 0;
        }
    }
    return added;
}

ViewSize GameScreens::firstView() const {
    return profile.playback ? PlayView : TitleView;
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

GameResult GameScreens::result() const {
    if (!playScreen) {
        return GameResult();
    }
    return GameResult{playScreen->rules.score, wellDigest(playScreen->rules.board)};
}

int GameScreens::playbackDone() const {
    return playScreen && playScreen->playbackDone();
}

int GameScreens::endRecording() {
    if (!replayWatch) {
        return 1;
    }
    replayWatch->endGame();
    return !replayWatch->failed;
}

void printGameResult(const GameResult& result) {
    std::printf("score %" PRId32 "\nwell %016" PRIx64 "\n", result.score, result.wellDigest);
    std::fflush(stdout);
}
