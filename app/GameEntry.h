#pragma once

#include <cstdint>

class Replay;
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

// How the game scene's games are recorded and played back; call before
// buildGameScene. playback (not owned; null plays live): the game scene plays
// this recording from its first frame, and the program ends once every frame
// is used. recordPath (null or empty: nowhere): each game played is written
// there as it ends, and its "score N" and "well X" lines printed on stdout.
void setGameReplay(const Replay* playback, const char* recordPath);
// The game scene's game as it stands: its score and wellDigest of its well.
// 1 and both written when there is a game scene.
int gameSceneResult(int32_t* score, uint64_t* digest);
// 1 once the game scene's playback has used every recorded frame.
int gamePlaybackDone();
// Writes the recording of a game left before its end (the program ends in
// the middle of it), as a game over would; call before releaseGameScene.
void endGameRecording();
// The lines a recorded or played-back game ends with: "score N" and
// "well <16 hex digits>", on stdout.
void printGameResult(int32_t score, uint64_t digest);
