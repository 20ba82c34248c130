// Pictures with lettering: score digits, menu items, the banners, the title,
// the key hints and the key card. Each is painted at any whole-number scale:
// letters rendered at that many times the size, outlines and shadows as much
// wider, positions as much further out.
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

// Room around the ink for the outline and the shadow.
int borderOf(const LetterStyle& style) {
    return static_cast<int>(std::ceil(style.outlineWidth)) + style.shadowOffset + 1;
}

// Paints lettering (a mask cropped to its ink) with the ink's top-left pixel
// at (inkLeft, inkTop): shadow, outline, then the fill shaded from top to
// bottom.
void paintLetteringAt(Raster& r, const Mask& ink, int inkLeft, int inkTop,
                      const LetterStyle& style) {
    int border = borderOf(style);
    Mask letters = ink.padded(border);
    Mask outline = letters.grown(style.outlineWidth);
    int dx = inkLeft - border;
    int dy = inkTop - border;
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

// The style at scale times the size.
LetterStyle scaledStyle(const LetterStyle& style, int scale) {
    LetterStyle s = style;
    s.outlineWidth = style.outlineWidth * static_cast<float>(scale);
    s.shadowOffset = style.shadowOffset * scale;
    return s;
}

// What to letter and how, in the smallest picture's terms.
struct Lettering {
    const TextRenderer& font;
    const std::string& text;
    int pixelSize;
    int tracking;
    const LetterStyle& style;
};

// Paints the lettering at scale with its ink centred at (cx, cy) of the
// smallest picture (pixel numbering, so 15.5 is the middle of 32 pixels), or
// with its ink starting at column cx when fromLeft. The smallest lettering
// is placed whole pixels as always; a larger one puts its pen exactly at
// scale times where the smallest one's stands, so every letter covers the
// same part of the picture at every size.
void paintPlaced(Raster& r, const Lettering& l, float cx, float cy, bool fromLeft, int scale) {
    int originX = 0;
    int baseline = 0;
    Mask ink = l.font.renderScaled(l.text, l.pixelSize, l.tracking, 1, &originX, &baseline);
    int border = borderOf(l.style);
    float centreX = fromLeft ? cx + ink.width() * 0.5f : cx;
    int inkLeft =
        static_cast<int>(std::lround(centreX - (ink.width() + 2 * border) * 0.5f)) + border;
    int inkTop = static_cast<int>(std::lround(cy - (ink.height() + 2 * border) * 0.5f)) + border;
    if (scale == 1) {
        paintLetteringAt(r, ink, inkLeft, inkTop, l.style);
        return;
    }
    int penX = inkLeft + originX;
    int penY = inkTop + baseline;
    Mask large = l.font.renderScaled(l.text, l.pixelSize, l.tracking, scale, &originX, &baseline);
    paintLetteringAt(r, large, penX * scale - originX, penY * scale - baseline,
                     scaledStyle(l.style, scale));
}

// The menu items' look: white letters going pale blue, a dark blue outline.
const LetterStyle MenuStyle{
    {1.0f, 1.0f, 1.0f, 1}, {0.86f, 0.90f, 1.0f, 1}, {0.08f, 0.08f, 0.26f, 1}, 2.0f, 1, 0.4f};
// The score digits' look: cream going amber, a dark plum outline.
const LetterStyle DigitStyle{
    {1.0f, 0.98f, 0.80f, 1}, {1.0f, 0.66f, 0.12f, 1}, {0.16f, 0.08f, 0.22f, 1}, 2.0f, 1, 0.45f};
// The game-over banner's look: shown tinted, so it lives in its brightness.
const LetterStyle BannerStyle{
    {1.0f, 1.0f, 1.0f, 1}, {0.80f, 0.80f, 0.80f, 1}, {0, 0, 0, 1}, 3.0f, 2, 0.5f};
// Small lettering: the menu items' colours with a thinner outline, so the
// strokes stay open at ten pixels or so.
const LetterStyle SmallStyle{
    {1.0f, 1.0f, 1.0f, 1}, {0.86f, 0.90f, 1.0f, 1}, {0.08f, 0.08f, 0.26f, 1}, 1.0f, 1, 0.4f};

// Lettering drawn over anything, the light backdrop too: the small
// lettering's colours with an outline thick enough to stand out at twelve
// pixels.
const LetterStyle SmallGlyphStyle{
    {1.0f, 1.0f, 1.0f, 1}, {0.86f, 0.90f, 1.0f, 1}, {0.08f, 0.08f, 0.26f, 1}, 1.5f, 1, 0.5f};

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

Raster paintDigit(const TextRenderer& font, int digit, int scale) {
    Raster r(32 * scale, 32 * scale);
    std::string text(1, static_cast<char>('0' + digit));
    paintPlaced(r, Lettering{font, text, 30, 0, DigitStyle}, 15.5f, 15.5f, false, scale);
    return r;
}

Raster paintMenuItem(const TextRenderer& font, const std::string& text, int pixelSize, int scale) {
    Raster r(256 * scale, 32 * scale);
    paintPlaced(r, Lettering{font, text, pixelSize, 1, MenuStyle}, 127.5f, 15.5f, false, scale);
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

Raster paintBanner(const TextRenderer& font, const std::string& text, int scale) {
    Raster r(256 * scale, 64 * scale);
    int size = font.fitSize(text, 46, 2, 236);
    paintPlaced(r, Lettering{font, text, size, 2, BannerStyle}, 127.5f, 31.5f, false, scale);
    return r;
}

Raster paintTitle(const TextRenderer& font, int scale) {
    const float k = static_cast<float>(scale);
    Raster r(256 * scale, 128 * scale);
    // Three marbles touching in a triangle: what the game is about.
    const float radius = 13.0f * k;
    const float cx = 128.0f * k, topY = 20.0f * k;
    paintMarble(r, cx - radius, topY + radius * 1.732f, radius, Colour{0.92f, 0.16f, 0.14f, 1}, k);
    paintMarble(r, cx + radius, topY + radius * 1.732f, radius, Colour{0.16f, 0.30f, 0.92f, 1}, k);
    paintMarble(r, cx, topY, radius, Colour{1.0f, 0.84f, 0.10f, 1}, k);
    for (float bx : {cx - radius, cx + radius, cx}) {
        float by = bx == cx ? topY : topY + radius * 1.732f;
        r.fillCircle(bx - 4.5f * k, by - 5.0f * k, 3.0f * k, Colour{1, 1, 1, 0.7f});
    }
    const std::string name = "Trimarble";
    int size = font.fitSize(name, 58, 0, 238);
    LetterStyle style{{1.0f, 0.95f, 0.55f, 1},
                      {0.98f, 0.45f, 0.15f, 1},
                      {0.20f, 0.06f, 0.18f, 1},
                      3.0f,
                      3,
                      0.55f};
    paintPlaced(r, Lettering{font, name, size, 0, style}, 127.5f, 90.0f, false, scale);
    makeAlphaBinary(r);
    return r;
}

Raster paintNext(const TextRenderer& font, int scale) {
    Raster r(64 * scale, 16 * scale);
    const std::string text = "NEXT";
    int size = font.fitSize(text, 14, 1, 58);
    paintPlaced(r, Lettering{font, text, size, 1, SmallStyle}, 31.5f, 7.5f, false, scale);
    return r;
}

Raster paintPressSpace(const TextRenderer& font, int scale) {
    Raster r(256 * scale, 32 * scale);
    const std::string text = "PRESS SPACE";
    int size = font.fitSize(text, 18, 1, 236);
    paintPlaced(r, Lettering{font, text, size, 1, MenuStyle}, 127.5f, 15.5f, false, scale);
    return r;
}

Raster paintTitleKeys(const TextRenderer& font, int scale) {
    const std::string lines[2] = {"ARROWS MOVE  SPACE SWAPS", "P PAUSE  F1 KEYS  ESC QUIT"};
    Raster r(256 * scale, 32 * scale);
    // Both lines in one letter size, the largest at which each fits.
    int size = std::min(font.fitSize(lines[0], 13, 1, 248), font.fitSize(lines[1], 13, 1, 248));
    for (int i = 0; i < 2; ++i) {
        paintPlaced(r, Lettering{font, lines[i], size, 1, SmallStyle}, 127.5f, 7.5f + 16.0f * i,
                    false, scale);
    }
    return r;
}

// "◀ ▶ label" in gold, ending at x with its middle at y: the left and right
// arrows turn the card to that page. The game's rules page draws the same
// hint back to the keys.
namespace {

// The key card's keys: gold, with a thin dark outline.
const LetterStyle KeyStyle{
    {1.0f, 0.90f, 0.45f, 1}, {1.0f, 0.74f, 0.25f, 1}, {0.02f, 0.02f, 0.06f, 1}, 1.0f, 0, 0.0f};

void paintTurnHint(Raster& r, const TextRenderer& font, const std::string& label, float right,
                   float y, int scale) {
    const float k = static_cast<float>(scale);
    const int size = 10;
    const float textLeft = right - static_cast<float>(font.render(label, size, 0).width());
    paintPlaced(r, Lettering{font, label, size, 0, KeyStyle}, textLeft, y, true, scale);
    const Colour gold{1.0f, 0.80f, 0.30f, 1};
    const float rightTip = textLeft - 5.0f;
    const float leftTip = rightTip - 19.0f;
    r.fillPolygon({{rightTip * k, y * k},
                   {(rightTip - 8.0f) * k, (y - 5.0f) * k},
                   {(rightTip - 8.0f) * k, (y + 5.0f) * k}},
                  gold);
    r.fillPolygon({{leftTip * k, y * k},
                   {(leftTip + 8.0f) * k, (y + 5.0f) * k},
                   {(leftTip + 8.0f) * k, (y - 5.0f) * k}},
                  gold);
}

}  // namespace

Raster paintKeyCard(const TextRenderer& headingFont, const TextRenderer& font, int scale) {
    const float k = static_cast<float>(scale);
    const int side = 256;
    Raster r(side * scale, side * scale);
    // A light rim around a dark card; only the rounded corners are clear.
    const float edge = side * k;
    r.fillRoundedRect(0.0f, 0.0f, edge, edge, 16.0f * k, Colour{0.80f, 0.84f, 0.96f, 1});
    r.fillRoundedRect(3.0f * k, 3.0f * k, edge - 3.0f * k, edge - 3.0f * k, 13.0f * k,
                      Colour{0.09f, 0.10f, 0.20f, 1});
    r.fillRoundedRect(5.0f * k, 5.0f * k, edge - 5.0f * k, 34.0f * k, 10.0f * k,
                      Colour{0.16f, 0.18f, 0.34f, 1});

    const std::string heading = "KEYS";
    int headingSize = headingFont.fitSize(heading, 22, 2, 200);
    const LetterStyle headingStyle{
        {1.0f, 0.95f, 0.55f, 1}, {0.98f, 0.62f, 0.18f, 1}, {0.05f, 0.03f, 0.08f, 1}, 2.0f, 1, 0.5f};
    paintPlaced(r, Lettering{headingFont, heading, headingSize, 2, headingStyle}, 127.5f, 19.0f,
                false, scale);
    paintTurnHint(r, font, "RULES", 246.0f, 19.5f, scale);

    // Each line is the keys, two spaces, then what they do: the keys in gold
    // on the left, the deeds in one column after the longest keys.
    const char* const lines[] = {"LEFT RIGHT  SLIDE",
                                 "DOWN  DROP",
                                 "SPACE  SWAP",
                                 "KEYPAD 4 6 2 5  THE SAME",
                                 "P PAUSE  PAUSE",
                                 "F1  THIS CARD",
                                 "M  MUSIC ON OFF",
                                 "G  LANDING GUIDE ON OFF",
                                 "- +  VOLUME",
                                 "F11 ALT+ENTER  FULL SCREEN",
                                 "ESC  QUIT",
                                 "R  RETRY A PUZZLE",
                                 "BACKSPACE  LEAVE A PUZZLE OR LESSON",
                                 "TAB  SKIP A LESSON STEP",
                                 "PAD  D-PAD STICK A B X Y START BACK"};
    const int count = static_cast<int>(sizeof lines / sizeof lines[0]);
    std::vector<std::string> keys, deeds;
    for (const char* line : lines) {
        std::string text(line);
        size_t split = text.find("  ");
        keys.push_back(text.substr(0, split));
        deeds.push_back(text.substr(split + 2));
    }
    const float left = 14.0f, gap = 9.0f, room = side - 2.0f * left;
    // The largest letters at which the widest keys and the widest deeds fit
    // side by side.
    int size = 14;
    auto widest = [&font](const std::vector<std::string>& texts, int letterSize) {
        int w = 0;
        for (const std::string& t : texts) {
            w = std::max(w, font.render(t, letterSize, 0).width());
        }
        return w;
    };
    while (size > 6 && widest(keys, size) + gap + widest(deeds, size) > room) {
        --size;
    }
    const float deedColumn = left + widest(keys, size) + gap;
    const LetterStyle deedStyle{
        {0.96f, 0.97f, 1.0f, 1}, {0.80f, 0.86f, 0.98f, 1}, {0.02f, 0.02f, 0.06f, 1}, 1.0f, 0, 0.0f};
    // The lines spread evenly from under the heading to above the rim.
    const float firstY = 48.5f, lastY = 238.5f;
    const float pitch = (lastY - firstY) / static_cast<float>(count - 1);
    for (int i = 0; i < count; ++i) {
        float cy = firstY + pitch * static_cast<float>(i);
        const size_t at = static_cast<size_t>(i);
        paintPlaced(r, Lettering{font, keys[at], size, 0, KeyStyle}, left, cy, true, scale);
        paintPlaced(r, Lettering{font, deeds[at], size, 0, deedStyle}, deedColumn, cy, true, scale);
    }
    return r;
}

// --- glyph sheets ---

namespace {

// The sheets' letters, one a cell, row by row; the game reads them in this
// order (game/Lettering.cpp keeps the same list). × is Latin-1's 0xD7, which
// the renderer passes to the font as that code point.
const std::string Glyphs = " ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789%\xD7-.:/#+!";

struct SheetLayout {
    int cellWidth;
    int cellHeight;
    int columns;
    int width;
    int height;
    int maxSize;
};

// The largest letter size up to maxSize at which every glyph, its outline
// and its shadow stay inside a cell on one baseline; *baselineRow receives
// that baseline's row in the cell (scale 1).
int glyphSize(const TextRenderer& font, const SheetLayout& layout, const LetterStyle& style,
              int* baselineRow) {
    const int border = borderOf(style);
    for (int size = layout.maxSize; size > 4; --size) {
        int above = 0;
        int below = 0;
        int widest = 0;
        for (char ch : Glyphs) {
            int originX = 0;
            int baseline = 0;
            Mask ink = font.renderScaled(std::string(1, ch), size, 0, 1, &originX, &baseline);
            widest = std::max(widest, ink.width());
            above = std::max(above, baseline);
            below = std::max(below, ink.height() - baseline);
        }
        if (widest + 2 * border <= layout.cellWidth &&
            above + below + 2 * border <= layout.cellHeight) {
            // The capitals' ink centred in the cell, the rest fitted around
            // them.
            int capHeight = font.render("H", size, 0).height();
            int centred = (layout.cellHeight + capHeight) / 2;
            *baselineRow = std::clamp(centred, border + above, layout.cellHeight - border - below);
            return size;
        }
    }
    *baselineRow = layout.cellHeight / 2;
    return 4;
}

// Paints every glyph of Glyphs into its cell, its ink starting just inside
// the cell's left edge, every glyph on the same baseline.
Raster paintGlyphSheet(const TextRenderer& font, const SheetLayout& layout,
                       const LetterStyle& style, int scale) {
    Raster r(layout.width * scale, layout.height * scale);
    int baselineRow = 0;
    const int size = glyphSize(font, layout, style, &baselineRow);
    const int border = borderOf(style);
    for (size_t i = 0; i < Glyphs.size(); ++i) {
        const std::string glyph(1, Glyphs[i]);
        const int column = static_cast<int>(i) % layout.columns;
        const int row = static_cast<int>(i) / layout.columns;
        int originX = 0;
        int baseline = 0;
        Mask ink = font.renderScaled(glyph, size, 0, 1, &originX, &baseline);
        if (ink.width() == 0) {
            continue;  // the space
        }
        const int penX = column * layout.cellWidth + border + originX;
        const int penY = row * layout.cellHeight + baselineRow;
        if (scale == 1) {
            paintLetteringAt(r, ink, penX - originX, penY - baseline, style);
            continue;
        }
        Mask large = font.renderScaled(glyph, size, 0, scale, &originX, &baseline);
        paintLetteringAt(r, large, penX * scale - originX, penY * scale - baseline,
                         scaledStyle(style, scale));
    }
    return r;
}

}  // namespace

Raster paintSmallFont(const TextRenderer& font, int scale) {
    return paintGlyphSheet(font, SheetLayout{20, 24, 12, 256, 128, 17}, SmallGlyphStyle, scale);
}

Raster paintLargeFont(const TextRenderer& font, int scale) {
    return paintGlyphSheet(font, SheetLayout{32, 40, 8, 256, 256, 30}, DigitStyle, scale);
}
