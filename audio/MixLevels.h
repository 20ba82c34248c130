#pragma once

// The player's two levels over everything the game plays: music and effects,
// each from 0.0 (silent) to 1.0 (as loud as the players themselves ask). A
// player's own volume is multiplied by its level before it reaches the mixer,
// and a level change reaches music and effects already playing at once.
// Values are clamped to 0..1; a value that is not a number counts as 0. Both
// start at 1.0. The mixer need not be open: the levels apply when it is.

void setMusicLevel(float level);
float musicLevel();
void setEffectsLevel(float level);
float effectsLevel();
