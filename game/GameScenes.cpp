#include "app/GameEntry.h"

#include "app/OrthoCamera.h"
#include "app/Scene.h"
#include "app/Settings.h"
#include "game/BackdropNode_internal.h"
#include "game/GameNode_internal.h"
#include "game/GameScenes_internal.h"
#include "game/PictureScaleNode_internal.h"
#include "game/SoundControlNode_internal.h"
#include "game/TitleNode_internal.h"

namespace {

// What each builder keeps: the scene and its nodes, in the order added.
struct BuiltScene {
    Scene* scene = nullptr;
    PictureScaleNode* pictureScale = nullptr;
    OrthoCamera* camera = nullptr;
    BackdropNode* backdrop = nullptr;
    Node* screen = nullptr;
    SoundControlNode* sound = nullptr;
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
    return scene;
}

void releaseGameScene() {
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
