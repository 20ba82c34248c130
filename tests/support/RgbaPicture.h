#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A picture as 8-bit RGBA, top row first: what a screenshot or one of the
// game's PNG files is compared as.
struct RgbaPicture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;

    // The four channels of the pixel at (x, y), which must lie inside.
    const uint8_t* at(int x, int y) const {
        return rgba.data() + (static_cast<size_t>(y) * width + x) * 4;
    }
    bool contains(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
};

// Reads any PNG as 8-bit RGBA (alpha 255 where it has none); false when the
// file cannot be read or decoded.
bool readRgbaPng(const std::string& path, RgbaPicture* picture);
