#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// A straight-alpha colour, every channel 0 to 1.
struct Colour {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;
};

Colour mix(const Colour& from, const Colour& to, float t);
Colour scaled(const Colour& c, float factor);

struct Point {
    float x = 0.0f;
    float y = 0.0f;
};

// A floating-point RGBA picture the generator paints into. Pixel (0, 0) is the
// top-left corner; a pixel's centre sits at (x + 0.5, y + 0.5).
class Raster {
public:
    Raster(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    Colour& at(int x, int y) { return pixels[static_cast<size_t>(y * w + x)]; }
    const Colour& at(int x, int y) const { return pixels[static_cast<size_t>(y * w + x)]; }

    void fill(const Colour& c);
    // Lays c over the pixel with the given coverage (0 to 1), like paint over paint.
    void blend(int x, int y, const Colour& c, float coverage);
    // Anti-aliased shapes, painted over what is there.
    void fillCircle(float cx, float cy, float radius, const Colour& c);
    void strokeCircle(float cx, float cy, float radius, float lineWidth, const Colour& c);
    void fillPolygon(const std::vector<Point>& corners, const Colour& c);
    void fillRoundedRect(float x0, float y0, float x1, float y1, float radius, const Colour& c);
    // Paints c through a coverage mask of this raster's size, placed at (dx, dy).
    void fillMask(const std::vector<float>& mask, int maskWidth, int maskHeight, int dx, int dy,
                  const Colour& c);
    // Lays another raster over this one at (dx, dy).
    void draw(const Raster& other, int dx, int dy);

    // 8-bit samples, top row first: RGBA (4 bytes a pixel) or RGB (3).
    std::vector<uint8_t> rgba8() const;
    std::vector<uint8_t> rgb8() const;

private:
    Colour neighbourColour(int x, int y) const;

    int w;
    int h;
    std::vector<Colour> pixels;
};

// Coverage of a pixel by a shape given as a signed distance (negative inside),
// a one-pixel-wide soft edge.
float edgeCoverage(float signedDistance);
