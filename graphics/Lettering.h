#pragma once

#include "core/RefCounted.h"
#include "graphics/PictureScale.h"
#include "graphics/TextureRegistry.h"

class FileTexture;
class Text;

// Which glyph sheet lettering is drawn with: the small one (capitals about
// 12 units high on a 24-unit line, white going pale blue: notes, labels,
// tables) or the large one (capitals about 20 units high on a 40-unit line,
// the score digits' amber: scores, "CHAIN").
enum class LetteringFont { Small, Large };

// Where x stands against the text: its left edge, its middle, its right edge.
enum class TextAlign { Left, Centre, Right };

// Draws any text from a glyph sheet (data/images/font.png, bigfont.png and
// their larger sets). Knows space, A-Z (lower case is drawn as upper case),
// 0-9 and % × - . : / # + !; the text is UTF-8 and any other character is
// skipped. Letters are as wide as their ink, not one fixed width.
//
// Like a sprite it shows the current picture set and switches when the
// picture scale changes (PictureScale.h), so it is sharp at every window
// size; sizes are in view units whichever set is shown. A sheet that did not
// decode gives lettering that has no width and draws nothing. Needs a current
// GL context; drawing allocates nothing.
class Lettering : public RefCounted, public PictureScaleFollower {
public:
    explicit Lettering(LetteringFont font);
    ~Lettering() override;
    Lettering(const Lettering&) = delete;
    Lettering& operator=(const Lettering&) = delete;

    // 1 when the sheet decoded.
    int isReady() const;
    // The width of text in view units at scale 1; 0 for null or for text
    // with nothing this sheet draws.
    float width(const char* text) const;
    // The height of a line in view units at scale 1 (room for the outline
    // and shadow included).
    float height() const;

    // Sets the colour the letters are multiplied by (each 0 to 1); white
    // until set.
    void setTint(float r, float g, float b);
    // Draws text with its line's middle at height y and its left edge,
    // middle or right edge at x, as align says; alpha fades it (0 to 1) and
    // scale sizes it about (x, y). Blends over what is there and leaves the
    // GL state as it found it, the current transform applying.
    void draw(const char* text, float x, float y, TextAlign align, float alpha = 1.0f,
              float scale = 1.0f);

    // Takes the sheet of the set for scale.
    void followPictureScale(int scale) override;

    // The number of glyphs a sheet holds.
    static constexpr int GlyphCount = 46;

private:
    void measure();
    void take(FileTexture* texture);

    LetteringFont font;
    Ref<Text> path;
    TextureHold<FileTexture> texture;
    float tint[3] = {1.0f, 1.0f, 1.0f};
    // Per glyph, in view units: the first column of its ink in the cell and
    // how far the pen moves past it.
    float inkLeft[GlyphCount] = {};
    float advance[GlyphCount] = {};
    int ready = 0;
};
