#pragma once

#include <string>
#include <vector>

class Raster;

// The application icon: three of the game's marbles stacked in a triangle,
// the shape that clears them, on a transparent square of side `size`.
Raster paintIcon(int size);

// The square sizes the desktop's icon theme is given, 16 to 256 pixels.
const std::vector<int>& iconSizes();

// Writes <size>x<size>.png into iconDir for every size. Answers 1 when all
// were written.
int writeIcons(const std::string& iconDir);
