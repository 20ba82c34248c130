// Pictures with lettering: score digits, menu items, the game-over banner and
// the title.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/Marbles.h"
#include "tools/Pictures.h"
#include "tools/Raster.h"
#include "tools/TextRenderer.h"

namespace {

struct LetterStyle {
    Colour top;     // fill at the top of the letters
    Colour bottom;  // fill at their foot
    Colour outline;
    float outlineWidth;
    int shadowOffset;  // pixels down and right; 0 for none
    float shadowAlpha;
};

// Paints lettering (a mask cropped to its ink) centred at (cx, cy): shadow,
// outline, then the fill shaded from top to bottom.
void paintLettering(Raster& r, const Mask& ink, float cx, float cy, const LetterStyle& style) {
    int border = static_cast<int>(std::ceil(style.outlineWidth)) + style.shadowOffset + 1;
    Mask letters = ink.padded(border);
    Mask outline = letters.grown(style.outlineWidth);
    int dx = static_cast<int>(std::lround(cx - letters.width() * 0.5f));
    int dy = static_cast<int>(std::lround(cy - letters.height() * 0.5f));
    if (style.shadowOffset > 0) {
        Mask shadow = outline.shifted(style.shadowOffset, style.shadowOffset);
        r.fillMask(shadow.values(), shadow.width(), shadow.height(), dx, dy,
                   Colour{0, 0, 0, style.shadowAlpha});
    }
    r.fillMask(outline.values(), outline.width(), outline.height(), dx, dy, style.outline);
    for (int y = 0; y < letters.height(); ++y) {
        float t =
            std::clamp(static_cast<float>(y - border) / std::max(1, ink.height() - 1), 0.0f, 1.0f);
        Colour fill = mix(style.top, style.bottom, t);
        for (int x = 0; x < letters.width(); ++x) {
            r.blend(x + dx, y + dy, fill, letters.at(x, y));
        }
    }
}

// The title is drawn without blending: every texel is either fully shown or
// dropped by the alpha test, so its alpha is made all-or-nothing here.
void makeAlphaBinary(Raster& r) {
    for (int y = 0; y < r.height(); ++y) {
        for (int x = 0; x < r.width(); ++x) {
            Colour& c = r.at(x, y);
            c.a = c.a >= 0.5f ? 1.0f : 0.0f;
        }
    }
}

}  // namespace

Raster paintDigit(const TextRenderer& font, int digit) {
    Raster r(32, 32);
    std::string text(1, static_cast<char>('0' + digit));
    Mask ink = font.render(text, 30, 0);
    LetterStyle style{
        {1.0f, 0.98f, 0.80f, 1}, {1.0f, 0.66f, 0.12f, 1}, {0.16f, 0.08f, 0.22f, 1}, 2.0f, 1, 0.45f};
    paintLettering(r, ink, 15.5f, 15.5f, style);
    return r;
}

Raster paintMenuItem(const TextRenderer& font, const std::string& text, int pixelSize) {
    Raster r(256, 32);
    Mask ink = font.render(text, pixelSize, 1);
    LetterStyle style{
        {1.0f, 1.0f, 1.0f, 1}, {0.86f, 0.90f, 1.0f, 1}, {0.08f, 0.08f, 0.26f, 1}, 2.0f, 1, 0.4f};
    paintLettering(r, ink, 127.5f, 15.5f, style);
    return r;
}

int menuLetterSize(const TextRenderer& font, const std::vector<std::string>& items) {
    int size = 24;
    for (const std::string& item : items) {
        while (size > 6 && font.render(item, size, 1).width() > 236) {
            --size;
        }
    }
    return size;
}

Raster paintGameOver(const TextRenderer& font) {
    // Shown tinted pure green, so the picture lives in its brightness: white
    // letters on a black outline.
    Raster r(256, 64);
    Mask ink = font.renderToFit("GAME OVER", 46, 2, 236);
    LetterStyle style{{1.0f, 1.0f, 1.0f, 1}, {0.80f, 0.80f, 0.80f, 1}, {0, 0, 0, 1}, 3.0f, 2, 0.5f};
    paintLettering(r, ink, 127.5f, 31.5f, style);
    return r;
}

Raster paintTitle(const TextRenderer& font) {
    Raster r(256, 128);
    // Three marbles touching in a triangle: what the game is about.
    const float radius = 13.0f;
    const float cx = 128.0f, topY = 20.0f;
    paintMarble(r, cx - radius, topY + radius * 1.732f, radius, Colour{0.92f, 0.16f, 0.14f, 1});
    paintMarble(r, cx + radius, topY + radius * 1.732f, radius, Colour{0.16f, 0.30f, 0.92f, 1});
    paintMarble(r, cx, topY, radius, Colour{1.0f, 0.84f, 0.10f, 1});
    for (float bx : {cx - radius, cx + radius, cx}) {
        float by = bx == cx ? topY : topY + radius * 1.732f;
        r.fillCircle(bx - 4.5f, by - 5.0f, 3.0f, Colour{1, 1, 1, 0.7f});
    }
    Mask ink = font.renderToFit("Trimarble", 58, 0, 238);
    LetterStyle style{{1.0f, 0.95f, 0.55f, 1},
                      {0.98f, 0.45f, 0.15f, 1},
                      {0.20f, 0.06f, 0.18f, 1},
                      3.0f,
                      3,
                      0.55f};
    paintLettering(r, ink, 127.5f, 90.0f, style);
    makeAlphaBinary(r);
    return r;
}
