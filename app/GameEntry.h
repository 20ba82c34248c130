#pragma once

class Scene;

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
