#include "graphics/Lettering.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdint>

#include "core/CommandLine.h"
#include "core/Text.h"
#include "graphics/FileTexture.h"
#include "graphics/TextureRegistry.h"

namespace {

// How a sheet is laid out at scale 1, as tools/LetteringPictures.cpp paints
// it.
struct Sheet {
    const char* path;
    int cellWidth;
    int cellHeight;
    int columns;
    int width;
    int height;
};

const Sheet Sheets[2] = {
    {"data/images/font.png", 20, 24, 12, 256, 128},
    {"data/images/bigfont.png", 32, 40, 8, 256, 256},
};

const Sheet& sheetOf(LetteringFont font) {
    return Sheets[font == LetteringFont::Large ? 1 : 0];
}

// The glyphs in the sheets' order: space, A-Z, 0-9, % × - . : / # + !
constexpr int SpaceGlyph = 0;
constexpr int Letters = 1;
constexpr int Digits = 27;
constexpr int TimesGlyph = 38;
const char Marks[] = "%-.:/#+!";  // after the digits; × sits between % and -

// The glyph of a code point, or -1 when the sheets have none.
int glyphOf(uint32_t code) {
    if (code == ' ') {
        return SpaceGlyph;
    }
    if (code >= 'A' && code <= 'Z') {
        return Letters + static_cast<int>(code - 'A');
    }
    if (code >= 'a' && code <= 'z') {
        return Letters + static_cast<int>(code - 'a');
    }
    if (code >= '0' && code <= '9') {
        return Digits + static_cast<int>(code - '0');
    }
    if (code == 0xD7) {
        return TimesGlyph;
    }
    for (int i = 0; Marks[i]; ++i) {
        if (code == static_cast<unsigned char>(Marks[i])) {
            return i == 0 ? Digits + 10 : TimesGlyph + i;
        }
    }
    return -1;
}

// The next code point of UTF-8 text at *at, moving *at past it; a broken
// sequence gives one byte and the code 0xFFFFFFFF, which draws nothing.
uint32_t nextCode(const unsigned char*& at) {
    unsigned char lead = *at++;
    if (lead < 0x80) {
        return lead;
    }
    int more = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (more < 0) {
        return 0xFFFFFFFFu;
    }
    uint32_t code = lead & (0x3Fu >> more);
    for (int i = 0; i < more; ++i) {
        if ((*at & 0xC0) != 0x80) {
            return 0xFFFFFFFFu;
        }
        code = (code << 6) | (*at++ & 0x3Fu);
    }
    return code;
}

// Letters' outlines and shadows are part of their measured ink; this much
// more room between them keeps neighbours apart.
constexpr float LetterGap = 0.0f;
// A space is this share of a cell.
constexpr float SpaceShare = 0.3f;

}  // namespace

Lettering::Lettering(LetteringFont which) : font(which), path(makeAssetPath(sheetOf(which).path)) {
    measure();
    take(acquirePicture(path->c_str(), currentPictureScale(), nullptr));
}

Lettering::~Lettering() = default;

// The widths come from the scale-1 sheet's own pixels: every glyph spans the
// columns of its cell where its ink (with outline and shadow) is mostly
// opaque.
void Lettering::measure() {
    const Sheet& sheet = sheetOf(font);
    TextureHold<FileTexture> scaleOne(acquirePicture(path->c_str(), 1, nullptr));
    Image* image = scaleOne->image();
    int w = 0;
    int h = 0;
    if (image && image->format() == ImageFormat::Rgba && image->pixels() && image->size(&w, &h) &&
        w == sheet.width && h == sheet.height) {
        const unsigned char* pixels = image->pixels();
        auto alphaAt = [pixels, w](int x, int y) {
            return pixels[(static_cast<size_t>(y) * static_cast<size_t>(w) +
                           static_cast<size_t>(x)) *
                              4 +
                          3];
        };
        for (int glyph = 0; glyph < GlyphCount; ++glyph) {
            const int cellX = glyph % sheet.columns * sheet.cellWidth;
            const int cellY = glyph / sheet.columns * sheet.cellHeight;
            int first = -1;
            int last = -1;
            for (int x = 0; x < sheet.cellWidth; ++x) {
                for (int y = 0; y < sheet.cellHeight; ++y) {
                    if (alphaAt(cellX + x, cellY + y) >= 128) {
                        first = first < 0 ? x : first;
                        last = x;
                        break;
                    }
                }
            }
            if (first < 0) {
                // Whole units, so the letters after a space stay on whole
                // pixels.
                advance[glyph] = glyph == SpaceGlyph
                                     ? std::round(SpaceShare * static_cast<float>(sheet.cellWidth))
                                     : 0.0f;
                continue;
            }
            inkLeft[glyph] = static_cast<float>(first);
            advance[glyph] = static_cast<float>(last - first + 1) + LetterGap;
        }
        ready = 1;
    }
}

void Lettering::take(FileTexture* sheetTexture) {
    texture.reset(sheetTexture);
    texture->setClampS();
    texture->setClampT();
}

void Lettering::followPictureScale(int scale) {
    // The new texture is taken before the old goes, so a set both use stays.
    take(acquirePicture(path->c_str(), scale, nullptr));
}

int Lettering::isReady() const {
    return ready;
}

float Lettering::width(const char* text) const {
    if (!text || !ready) {
        return 0.0f;
    }
    float w = 0.0f;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at) {
        int glyph = glyphOf(nextCode(at));
        if (glyph >= 0) {
            w += advance[glyph];
        }
    }
    return w;
}

float Lettering::height() const {
    return ready ? static_cast<float>(sheetOf(font).cellHeight) : 0.0f;
}

void Lettering::setTint(float r, float g, float b) {
    tint[0] = r;
    tint[1] = g;
    tint[2] = b;
}

void Lettering::draw(const char* text, float x, float y, TextAlign align, float alpha,
                     float scale) {
    if (!text || !ready || alpha <= 0.0f) {
        return;
    }
    const unsigned int id = texture->textureId();
    if (id == 0) {
        return;
    }
    const Sheet& sheet = sheetOf(font);
    const float w = width(text);
    float left = align == TextAlign::Left ? 0.0f : align == TextAlign::Centre ? -0.5f * w : -w;
    // Unscaled lettering starts on a whole view unit, so each texel of the
    // set lands on whole pixels.
    float originX = x;
    float originY = y;
    if (scale == 1.0f) {
        left = std::round(x + left) - x;
        originY = std::round(y);
    }
    const float cellW = static_cast<float>(sheet.cellWidth);
    const float cellH = static_cast<float>(sheet.cellHeight);
    const float du = cellW / static_cast<float>(sheet.width);
    const float dv = cellH / static_cast<float>(sheet.height);

    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_CURRENT_BIT | GL_TEXTURE_BIT);
    glPushMatrix();
    glTranslatef(originX, originY, 0.0f);
    glScalef(scale, scale, 1.0f);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_ALPHA_TEST);
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, id);
    glColor4f(tint[0], tint[1], tint[2], alpha > 1.0f ? 1.0f : alpha);
    glBegin(GL_QUADS);
    float pen = left;
    const float top = 0.5f * cellH;
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    while (*at) {
        const int glyph = glyphOf(nextCode(at));
        if (glyph < 0) {
            continue;
        }
        if (glyph != SpaceGlyph) {
            const float u = static_cast<float>(glyph % sheet.columns) * du;
            const float v = static_cast<float>(glyph / sheet.columns) * dv;
            const float x0 = pen - inkLeft[glyph];
            glTexCoord2f(u, v);
            glVertex2f(x0, top);
            glTexCoord2f(u, v + dv);
            glVertex2f(x0, -top);
            glTexCoord2f(u + du, v + dv);
            glVertex2f(x0 + cellW, -top);
            glTexCoord2f(u + du, v);
            glVertex2f(x0 + cellW, top);
        }
        pen += advance[glyph];
    }
    glEnd();
    glPopMatrix();
    glPopAttrib();
}
