#pragma once

#include <cstdint>

// A PNG picture as readPngFile leaves it: 8 bits a channel, RGB or RGBA rows
// packed tight, top row first.
struct PngRaster {
    uint32_t width = 0;
    uint32_t height = 0;
    // Bit depth the file declared (1, 2, 4, 8 or 16); the pixels are 8-bit.
    int bitDepth = 0;
    // 8 when the pixels carry alpha (from an alpha channel or a transparency
    // chunk), else 0.
    int alphaBits = 0;
    // Channels a pixel of the pixels: 3 or 4.
    int channels = 0;
    // malloc'd, width x channels x height bytes; the caller frees it.
    unsigned char* pixels = nullptr;
};

// Decodes the PNG file at path into raster, corrected from the file's gamma
// (1/2.2 when it has none) to the display gamma. Every colour type and bit
// depth comes out as 8-bit RGB or RGBA; of the ancillary chunks only gAMA and
// tRNS are read. Answers 1 on success; 0 for a missing or unreadable file, a
// bad signature, bad data anywhere up to the end chunk or a picture larger
// than MaxPictureSide a side, with raster untouched and the reason reported
// on standard error (once per path, see core/LoadReport.h).
int readPngFile(const char* path, PngRaster* raster);
