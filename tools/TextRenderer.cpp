#include "tools/TextRenderer.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>

namespace {

FT_Face asFace(void* face) {
    return static_cast<FT_Face>(face);
}

struct InkBox {
    int left = INT_MAX;
    int top = INT_MAX;
    int right = INT_MIN;
    int bottom = INT_MIN;
};

// Visits every glyph bitmap of the text, laid out on a baseline at y = 0.
template <typename Visit>
void layOut(FT_Face face, const std::string& text, int tracking, Visit visit) {
    int penX = 0;
    for (unsigned char ch : text) {
        if (FT_Load_Char(face, ch, FT_LOAD_RENDER | FT_LOAD_NO_HINTING) != 0) {
            continue;
        }
        FT_GlyphSlot glyph = face->glyph;
        visit(glyph->bitmap, penX + glyph->bitmap_left, -glyph->bitmap_top);
        penX += static_cast<int>((glyph->advance.x + 32) >> 6) + tracking;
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
    if (face) {
        FT_Done_Face(asFace(face));
    }
    if (library) {
        FT_Done_FreeType(static_cast<FT_Library>(library));
    }
}

Mask TextRenderer::render(const std::string& text, int pixelSize, int tracking) const {
    if (!face) {
        return Mask();
    }
    FT_Face f = asFace(face);
    FT_Set_Pixel_Sizes(f, 0, static_cast<FT_UInt>(pixelSize));
    InkBox box;
    layOut(f, text, tracking, [&box](const FT_Bitmap& bitmap, int x, int y) {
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
    Mask mask(box.right - box.left, box.bottom - box.top);
    layOut(f, text, tracking, [&mask, &box](const FT_Bitmap& bitmap, int x, int y) {
        for (unsigned row = 0; row < bitmap.rows; ++row) {
            for (unsigned col = 0; col < bitmap.width; ++col) {
                int mx = x - box.left + static_cast<int>(col);
                int my = y - box.top + static_cast<int>(row);
                float value =
                    bitmap.buffer[row * static_cast<unsigned>(bitmap.pitch) + col] / 255.0f;
                mask.set(mx, my, std::max(mask.at(mx, my), value));
            }
        }
    });
    return mask;
}

Mask TextRenderer::renderToFit(const std::string& text, int maxSize, int tracking,
                               int maxWidth) const {
    for (int size = maxSize; size > 4; --size) {
        Mask mask = render(text, size, tracking);
        if (mask.width() <= maxWidth) {
            return mask;
        }
    }
    return render(text, 4, tracking);
}
