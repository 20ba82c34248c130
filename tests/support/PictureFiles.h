#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writers of real picture files for the tests, on libpng and libjpeg.

// A PNG to write: samples are one value per channel per pixel, row-major, top
// row first, in the file's own bit depth (0..2^depth - 1; palette indices for
// palette pictures).
struct PngPicture {
    int width = 0;
    int height = 0;
    int colorType = 0;  // PNG_COLOR_TYPE_*
    int bitDepth = 8;
    std::vector<uint16_t> samples;
    std::vector<uint8_t> palette;         // r, g, b triples
    std::vector<uint8_t> paletteAlpha;    // tRNS for palette pictures
    bool hasTransparentColor = false;     // tRNS for grey and RGB pictures
    uint16_t transparent[3] = {0, 0, 0};  // grey in [0], or r, g, b
    double fileGamma = 0.0;               // gAMA when > 0
    bool interlaced = false;
};

// Channels a pixel has in a PNG colour type: 4 RGBA, 3 RGB, 2 grey with alpha,
// 1 grey or palette.
int channelsOf(int colorType);

// Writes picture to path; false when libpng refused.
bool writePng(const std::string& path, const PngPicture& picture);

// Writes an 8-bit RGB (channels 3) or RGBA (channels 4) PNG from packed bytes.
bool writePng8(const std::string& path, int width, int height, int channels,
               const std::vector<uint8_t>& bytes);

// Writes a JPEG of 1 (grey) or 3 (RGB) components from packed 8-bit rows.
bool writeJpeg(const std::string& path, int width, int height, int components,
               const std::vector<uint8_t>& bytes, int quality = 100);

// Packed 8-bit pixels of a picture of four flat quadrants, top-left, top-right,
// bottom-left, bottom-right, each colour given as channels bytes.
std::vector<uint8_t> quadrants(int width, int height, int channels,
                               const std::vector<std::vector<uint8_t>>& colours);

// The whole file at path.
std::string readFile(const std::string& path);
