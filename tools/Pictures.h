#pragma once

#include <string>
#include <vector>

class Raster;
class TextRenderer;

// --- the game's pictures, each painted from code ---

// A shaded marble of colour code 0 to 5 (red, blue, green, light blue,
// yellow, void), 32 x 32, each colour with its own mark.
Raster paintBall(int colourCode);
// The wall tile, 32 x 32, opaque.
Raster paintBlock();
// A soft puff of smoke for additive drawing, 64 x 64.
Raster paintSmoke();
// The backdrop tile, 128 x 128, repeating without seams.
Raster paintBackdrop();
// Lettering pictures.
Raster paintDigit(const TextRenderer& font, int digit);
// Menu items share one letter size, the largest at which all of them fit.
Raster paintMenuItem(const TextRenderer& font, const std::string& text, int pixelSize);
int menuLetterSize(const TextRenderer& font, const std::vector<std::string>& items);
Raster paintGameOver(const TextRenderer& font);
Raster paintTitle(const TextRenderer& font);

// Writes every picture into imageDir. Answers 1 when all were written.
int writePictures(const std::string& imageDir);
