#pragma once

#include "tools/Raster.h"

// Paints a lit marble of the given colour and radius centred at (cx, cy),
// with a dark rim so it stands out on any background.
void paintMarble(Raster& target, float cx, float cy, float radius, const Colour& base);
