#pragma once

#include <string>
#include <vector>

class Raster;
class TextRenderer;

// --- the game's pictures, each painted from code ---
// Every picture is painted at a whole-number scale: scale 1 is the size the
// game's view measures it in, and scale N paints the same picture natively at
// N times the width and height (for a view shown N times as large).

// A shaded marble of colour code 0 to 5 (red, blue, green, light blue,
// yellow, void), 32 x 32, each colour with its own mark.
Raster paintBall(int colourCode, int scale);
// The wall tile, 32 x 32, opaque.
Raster paintBlock(int scale);
// A soft puff of smoke for additive drawing, 32 x 32.
Raster paintSmoke(int scale);
// The backdrop tile, 128 x 128, repeating without seams.
Raster paintBackdrop(int scale);
// Lettering pictures.
Raster paintDigit(const TextRenderer& font, int digit, int scale);
// Menu items share one letter size (at scale 1), the largest at which all of
// them fit.
Raster paintMenuItem(const TextRenderer& font, const std::string& text, int pixelSize, int scale);
int menuLetterSize(const TextRenderer& font, const std::vector<std::string>& items);
// A 256 x 64 banner in large outlined letters ("GAME OVER", "PAUSED").
Raster paintBanner(const TextRenderer& font, const std::string& text, int scale);
Raster paintTitle(const TextRenderer& font, int scale);
// "NEXT", 64 x 16, in small lettering.
Raster paintNext(const TextRenderer& font, int scale);
// "PRESS SPACE", 256 x 32, in the menu items' style.
Raster paintPressSpace(const TextRenderer& font, int scale);
// The keys of the title screen in two lines of small lettering, 256 x 32.
Raster paintTitleKeys(const TextRenderer& font, int scale);
// Glyph sheets for lettering any text: space, A-Z, 0-9 and % × - . : / # + !
// in that order, one a cell, row by row, each glyph's ink starting just
// inside its cell's left edge and all on one baseline. The small sheet has
// 20 x 24 cells, 12 a row, in a 256 x 128 picture, in the small lettering's
// colours; the large one 32 x 40 cells, 8 a row, in 256 x 256, in the score
// digits' style.
Raster paintSmallFont(const TextRenderer& font, int scale);
Raster paintLargeFont(const TextRenderer& font, int scale);
// A dark rounded card with a light rim listing every key, 256 x 256.
Raster paintKeyCard(const TextRenderer& headingFont, const TextRenderer& font, int scale);

// The scales painted besides 1; scale N goes into the folder "Nx".
constexpr int LargestPictureScale = 4;

// Writes every picture into imageDir at scale 1 and into imageDir/2x, 3x and
// 4x at the larger scales. Answers 1 when all were written.
int writePictures(const std::string& imageDir);
