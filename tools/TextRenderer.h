#pragma once

#include <string>

#include "tools/Mask.h"

// Lettering from a TrueType font through FreeType. The pictures it makes are
// committed, so the game itself never needs the font.
class TextRenderer {
public:
    explicit TextRenderer(const std::string& fontPath);
    ~TextRenderer();
    TextRenderer(const TextRenderer&) = delete;
    TextRenderer& operator=(const TextRenderer&) = delete;

    // 1 when the font was opened.
    int isReady() const { return face != nullptr; }
    // The text at the given pixel size as a coverage mask cropped to its ink,
    // with `tracking` extra pixels between letters. Empty when not ready.
    Mask render(const std::string& text, int pixelSize, int tracking) const;
    // The lettering of render(text, pixelSize, tracking) drawn `scale` times
    // as large: every letter stands where scale times its pen position at
    // pixelSize puts it, so the letters line up with the smaller lettering's.
    // *originX and *baseline (when not null) receive where the pen started:
    // the column and row of the mask's pixel edge at the first letter's
    // origin.
    Mask renderScaled(const std::string& text, int pixelSize, int tracking, int scale, int* originX,
                      int* baseline) const;
    // The largest size up to maxSize (at least 4) whose lettering fits
    // within maxWidth.
    int fitSize(const std::string& text, int maxSize, int tracking, int maxWidth) const;
    // The lettering at fitSize.
    Mask renderToFit(const std::string& text, int maxSize, int tracking, int maxWidth) const;

private:
    void* library = nullptr;  // FT_Library
    void* face = nullptr;     // FT_Face
};
