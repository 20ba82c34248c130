#pragma once

#include <vector>

// A coverage picture (0 = empty, 1 = fully covered), top row first, used for
// lettering and its outlines and shadows.
class Mask {
public:
    Mask() = default;
    Mask(int width, int height);

    int width() const { return w; }
    int height() const { return h; }
    float at(int x, int y) const;
    void set(int x, int y, float value);
    const std::vector<float>& values() const { return coverage; }

    // The mask grown by radius pixels in every direction, with a soft rim:
    // what an outline of that width covers.
    Mask grown(float radius) const;
    // The mask moved by (dx, dy) whole pixels inside the same size.
    Mask shifted(int dx, int dy) const;
    // The same picture with `border` empty pixels added on every side.
    Mask padded(int border) const;

private:
    int w = 0;
    int h = 0;
    std::vector<float> coverage;
};
