/*
 * Turns text into a coverage mask cropped to its ink. Pen positions are worked out once at the
 * base size, then the glyphs are laid out twice with them: first to measure the ink, then to draw
 * it. The face holds one current size and one glyph slot, overwritten by each load, so even the
 * const methods change shared state and must not run at the same time on one renderer.
 */
#include "tools/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <vector>

namespace {

FT_Face asFace(void* face) {
    return static_cast<FT_Face>(face);
}

// Starts inside out, so the first glyph sets all four edges and left > right still means no ink.
// right and bottom are one past the last pixel.
struct InkBox {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
};

constexpr FT_Int32 LoadFlags = FT_LOAD_RENDER | FT_LOAD_NO_HINTING;

// Where each letter's pen stands at pixelSize, on a baseline at y = 0; -1 for
// a letter the font cannot give.
std::vector<int> penPositions(FT_Face face, const std::string& text, int pixelSize, int tracking) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
    std::vector<int> pens;
    int penX = 0;
    for (unsigned char ch : text) {
        // A failed letter still takes an entry, so pens[i] belongs to text[i]; it does not move
        // the pen.
        if (FT_Load_Char(face, ch, LoadFlags) != 0) {
            pens.push_back(-1);
            continue;
        }
        pens.push_back(penX);
        // Advances come in 64ths of a pixel; adding 32 rounds to the nearest: 680 gives 712 >> 6 =
        // 11.
        penX += static_cast<int>((face->glyph->advance.x + 32) >> 6) + tracking;
    }
    return pens;
}

// Visits every glyph bitmap of the text at pixelSize x scale, each pen at
// scale times its position at pixelSize.
template <typename Visit>
void layOut(FT_Face face, const std::string& text, const std::vector<int>& pens, int pixelSize,
            int scale, Visit visit) {
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize * scale));
    for (size_t i = 0; i < text.size(); ++i) {
        if (pens[i] < 0 ||
            FT_Load_Char(face, static_cast<unsigned char>(text[i]), LoadFlags) != 0) {
            continue;
        }
        FT_GlyphSlot glyph = face->glyph;
        // bitmap_top counts up from the baseline while y counts down, so 12 becomes row -12. The
        // bitmap is valid only until the next load.
        visit(glyph->bitmap, pens[i] * scale + glyph->bitmap_left, -glyph->bitmap_top);
    }
}

}  // namespace

TextRenderer::TextRenderer(const std::string& fontPath) {
    FT_Library lib = nullptr;
    if (FT_Init_FreeType(&lib) != 0) {
        return;
    }
    library = lib;
    FT_Face opened = nullptr;
    if (FT_New_Face(lib, fontPath.c_str(), 0, &opened) == 0) {
        face = opened;
    }
}

TextRenderer::~TextRenderer() {
    // The face goes first, since FT_Done_FreeType also destroys the faces opened from the library.
    if (face) {
        FT_Done_Face(asFace(face));
    }
    if (library) {
        FT_Done_FreeType(static_cast<FT_Library>(library));
    }
}

Mask TextRenderer::render(const std::string& text, int pixelSize, int tracking) const {
    return renderScaled(text, pixelSize, tracking, 1, nullptr, nullptr);
}

Mask TextRenderer::renderScaled(const std::string& text, int pixelSize, int tracking, int scale,
                                int* originX, int* baseline) const {
    if (!face) {
        return Mask();
    }
    FT_Face f = asFace(face);
    std::vector<int> pens = penPositions(f, text, pixelSize, tracking);
    InkBox box;
    layOut(f, text, pens, pixelSize, scale, [&box](const FT_Bitmap& bitmap, int x, int y) {
        // A space moves the pen but has no ink, so it must not widen the box.
        if (bitmap.width == 0 || bitmap.rows == 0) {
            return;
        }
        box.left = std::min(box.left, x);
        box.top = std::min(box.top, y);
        box.right = std::max(box.right, x + static_cast<int>(bitmap.width));
        box.bottom = std::max(box.bottom, y + static_cast<int>(bitmap.rows));
    });
    if (box.left > box.right) {
        return Mask();
    }
    if (originX) {
        *originX = -box.left;
    }
    if (baseline) {
        *baseline = -box.top;
    }
    Mask mask(box.right - box.left, box.bottom - box.top);
    layOut(f, text, pens, pixelSize, scale, [&mask, &box](const FT_Bitmap& bitmap, int x, int y) {
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                int mx = x - box.left + static_cast<int>(col);
                int my = y - box.top + static_cast<int>(row);
                float value =
                    bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col] / 255.0f;
                // Neighbouring bitmaps can overlap; keeping the larger value stops one letter's
                // empty corner from erasing another.
                mask.set(mx, my, std::max(mask.at(mx, my), value));
            }
        }
    });
    return mask;
}

int TextRenderer::fitSize(const std::string& text, int maxSize, int tracking, int maxWidth) const {
    // Counts down, so the first fit is the largest. Size 4 is returned without measuring, so that
    // lettering may be wider than maxWidth.
    for (int size = maxSize; size > 4; --size) {
        if (render(text, size, tracking).width() <= maxWidth) {
            return size;
        }
    }
    return 4;
}

Mask TextRenderer::renderToFit(const std::string& text, int maxSize, int tracking,
                               int maxWidth) const {
    return render(text, fitSize(text, maxSize, tracking, maxWidth), tracking);
}
