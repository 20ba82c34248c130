#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A PNG file decoded with libpng exactly as stored (no transformations).
struct PngFile {
    int loaded = 0;
    int width = 0;
    int height = 0;
    int bitDepth = 0;
    int colourType = 0;  // 2 RGB, 6 RGBA
    int interlaced = 0;
    int hasGamma = 0;  // a gAMA chunk would make the game's decoder correct the samples
    int channels = 0;
    std::vector<uint8_t> samples;  // rows top first, channels bytes a pixel

    explicit PngFile(const std::string& path);
    const uint8_t* pixel(int x, int y) const {
        return samples.data() + (static_cast<size_t>(y) * width + x) * channels;
    }
    int alpha(int x, int y) const { return channels == 4 ? pixel(x, y)[3] : 255; }
};
