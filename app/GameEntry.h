#pragma once

class Scene;
class ScoreBook;
class SettingsKeeper;

// What the game supplies to the program: its two screens, built once at
// start-up after the OpenGL context exists. Declared here so the program's
// entry knows only the application; the game's library implements them.
// Each builder keeps one reference to its scene and to the camera, backdrop
// and screen node in it.

// The "Title" scene: camera, backdrop, title screen.
Scene* buildTitleScene();
// The "Game" scene: camera, backdrop, play screen.
Scene* buildGameScene();
// Gives back what buildGameScene keeps (game node, backdrop, camera, scene),
// while the window and its context still exist.
void releaseGameScene();

// What the screens share with the program: the best games and the player's
// settings. Neither is owned; either may be null, and then nothing is
// recorded or kept. Call before the builders.
void setGameProfile(ScoreBook* scores, SettingsKeeper* settings);
