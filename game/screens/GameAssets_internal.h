#pragma once

#include "core/RefCounted.h"
#include "game/screens/ScreenViews_internal.h"

class Player;
class Sprite;

// The game's assets are named by paths relative to the program's directory.

// A sprite of the picture at the relative path; the caller holds its one
// reference. A missing picture gives a sprite that draws an untextured quad.
Sprite* makeSprite(const char* relativePath);

// A player for the sound or music file at the relative path, or null when
// none can be made (an unknown kind). The caller holds its one reference.
Player* makePlayer(const char* relativePath);

// Starts a player (if any) in the given mode: 0 once, 1 looping.
void playSound(Player* player, int mode);

// Pauses and releases a player (if any) and clears the holder.
void stopAndRelease(Ref<Player>& player);

// The view every screen shows, in view units (ScreenViews_internal.h).
constexpr int ViewWidth = PlayView.width;
constexpr int ViewHeight = PlayView.height;

// Draws a sprite centred at (x, y) of the current transform, which must be
// the view's own (no rotation or scale): sampling texel for pixel where the
// window shows the picture's set at its own size. view: the size of the view
// the current camera shows.
void drawSpriteAt(Sprite* sprite, float x, float y, ViewSize view = PlayView);

// A uniform number in [0, 1] from the program's random generator.
float randomUnit();
