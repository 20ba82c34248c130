#pragma once

#include <string>

class Raster;

// Writes a raster as an 8-bit PNG with fixed compression settings and no time
// stamp or gamma chunk, so the same pixels always give the same bytes.
// withAlpha chooses RGBA (colour type 6) or RGB (colour type 2). Answers 1 on
// success, 0 when the file cannot be written.
int writePng(const std::string& path, const Raster& raster, bool withAlpha);
