#pragma once

#include "tools/Raster.h"

// Paints a lit marble of the given colour and radius centred at (cx, cy),
// with a dark rim so it stands out on any background. pixel is the size in
// pixels of one pixel of the game's smallest picture set: the rim keeps its
// width in the picture's own units.
void paintMarble(Raster& target, float cx, float cy, float radius, const Colour& base, float pixel);

// A marble of the game's colour code 0 to 5 at any size, with its colour's
// mark when it is large enough to read, lit like the game's own balls.
void paintMarkedMarble(Raster& target, float cx, float cy, float radius, int colourCode);
