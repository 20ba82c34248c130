#include "app/GameEntry.h"

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <string>

#include "app/OrthoCamera.h"
#include "app/Scene.h"
#include "app/Settings.h"
#include "core/FileLayer.h"
#include "core/SavedFile.h"
#include "game/records/ReplayFile.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/GameScenes_internal.h"
#include "game/screens/PictureScaleNode_internal.h"
#include "game/screens/SoundControlNode_internal.h"
#include "game/screens/TitleNode_internal.h"

namespace {

// What each builder keeps: the scene and its nodes, in the order added.
struct BuiltScene {
    Scene* scene = nullptr;
    PictureScaleNode* pictureScale = nullptr;
    OrthoCamera* camera = nullptr;
    BackdropNode* backdrop = nullptr;
    Node* screen = nullptr;
    SoundControlNode* sound = nullptr;
    Node* replayWatch = nullptr;
};

// Writes a recording where --record asked; a failure is one line on stderr
// and the game goes on.
void writeRecording(const std::string& path, const Replay& recording) {
    if (!writeSavedFile(FileLayer::system(), path, encodeReplay(recording))) {
        std::fprintf(stderr, "trimarble: cannot write the recording %s: %s\n", path.c_str(),
                     std::strerror(errno));
    }
}

// Follows the play screen's game for the command line: writes each recorded
// game as it ends, and ends the program when a playback is done. Updated
// after the play screen, so it sees each frame's outcome.
class ReplayWatchNode : public Node {
public:
    ReplayWatchNode(GameNode* play, const Replay* playback, const std::string& recordPath)
        : Node("ReplayWatch"), play(play), playback(playback), recordPath(recordPath) {}

    int enter() override {
        written = 0;
        return 1;
    }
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
        writeRecording(recordPath, play->recording());
        printGameResult(play->recording().finalScore, play->recording().wellDigest);
    }

    GameNode* play;
    const Replay* playback;
    std::string recordPath;
    int written = 0;
};

// Settings for a game handed none: kept for the run, so that both screens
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

BuiltScene titleScene;
BuiltScene gameScene;
ScoreBook* profileScores = nullptr;
SettingsKeeper* profileSettings = nullptr;
RunSettings runSettings;
const Replay* gamePlayback = nullptr;
std::string gameRecordPath;

Scene* build(BuiltScene& built, const char* name, Node* screen) {
    built.scene = new Scene(name);
    // First, so every picture drawn after it comes from the matching set.
    built.pictureScale = new PictureScaleNode();
    built.scene->addNode(built.pictureScale, 0);
    built.camera = new OrthoCamera();
    built.camera->viewportSize.set(288.0f, 416.0f);
    built.scene->addNode(built.camera, 0);
    built.backdrop = new BackdropNode();
    built.scene->addNode(built.backdrop, 0);
    built.screen = screen;
    built.scene->addNode(built.screen, 0);
    // Last, so that its note draws over everything else.
    built.sound = new SoundControlNode(profileSettings ? profileSettings : &runSettings);
    built.scene->addNode(built.sound, 0);
    return built.scene;
}

template <typename T>
void releaseAndForget(T*& object) {
    if (object) {
        object->release();
        object = nullptr;
    }
}

}  // namespace

void setGameProfile(ScoreBook* scores, SettingsKeeper* settings) {
    profileScores = scores;
    profileSettings = settings;
    // Before any screen starts its music, so that music the player turned
    // off is never heard, not even for a buffer.
    if (settings) {
        applySoundLevels(settings->settings());
    }
}

// The title screen's objects live until the program ends.
Scene* buildTitleScene() {
    TitleNode* title = new TitleNode();
    title->scores = profileScores;
    return build(titleScene, "Title", title);
}

Scene* buildGameScene() {
    GameNode* play = new GameNode();
    Scene* scene = build(gameScene, "Game", play);
    play->backdrop = gameScene.backdrop;
    play->scores = profileScores;
    play->setPlayback(gamePlayback);
    // After the play screen, so that it sees each frame's outcome.
    gameScene.replayWatch = new ReplayWatchNode(play, gamePlayback, gameRecordPath);
    scene->addNode(gameScene.replayWatch, 0);
    return scene;
}

void setGameReplay(const Replay* playback, const char* recordPath) {
    gamePlayback = playback;
    gameRecordPath = recordPath ? recordPath : "";
}

int gameSceneResult(int32_t* score, uint64_t* digest) {
    GameNode* play = static_cast<GameNode*>(gameScene.screen);
    if (!play) {
        return 0;
    }
    *score = play->rules.score;
    *digest = wellDigest(play->rules.board);
    return 1;
}

int gamePlaybackDone() {
    GameNode* play = static_cast<GameNode*>(gameScene.screen);
    return play && play->playbackDone();
}

void endGameRecording() {
    if (gameScene.replayWatch) {
        static_cast<ReplayWatchNode*>(gameScene.replayWatch)->endGame();
    }
}

void printGameResult(int32_t score, uint64_t digest) {
    std::printf("score %" PRId32 "\nwell %016" PRIx64 "\n", score, digest);
    std::fflush(stdout);
}

void releaseGameScene() {
    releaseAndForget(gameScene.replayWatch);
    releaseAndForget(gameScene.sound);
    releaseAndForget(gameScene.screen);
    releaseAndForget(gameScene.backdrop);
    releaseAndForget(gameScene.camera);
    releaseAndForget(gameScene.pictureScale);
    releaseAndForget(gameScene.scene);
}

GameNode* builtGameNode() {
    return static_cast<GameNode*>(gameScene.screen);
}

TitleNode* builtTitleNode() {
    return static_cast<TitleNode*>(titleScene.screen);
}
