#pragma once

// The part of a picture that can show when it is drawn with the alpha test
// (alpha above 0): a convex polygon of up to eight corners around every texel
// whose alpha is not 0, in texture coordinates (s across from the left
// column, t down from the top row, both 0..1). Each such texel is kept with a
// margin of a texel on every side, so a linearly filtered sample that reaches
// it lies inside too. Drawing only the polygon leaves out pixels that the
// alpha test would throw away: the same picture for less fill.
class SpriteOutline {
public:
    static constexpr int MaxCorners = 8;

    // The whole picture: the corners (0,0), (1,0), (1,1), (0,1).
    SpriteOutline();
    // The outline of an RGBA picture of width x height texels (rows top first,
    // 4 bytes a texel). A picture with no texel above alpha 0 has no corners.
    static SpriteOutline ofRgba(const unsigned char* pixels, int width, int height);

    int corners() const { return count; }
    float s(int corner) const { return cornerS[corner]; }
    float t(int corner) const { return cornerT[corner]; }
    // Whether this is the whole picture's rectangle.
    bool whole() const;

private:
    int count = 0;
    float cornerS[MaxCorners] = {};
    float cornerT[MaxCorners] = {};
};
