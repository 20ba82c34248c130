#pragma once

#include "core/RefCounted.h"
#include "graphics/FileTexture.h"
#include "graphics/PictureScale.h"
#include "graphics/SpriteOutline.h"
#include "graphics/TextureRegistry.h"

// One picture file shown as a textured quad of the picture's own size,
// centred on the current origin, upright with +y up. The picture comes from
// the current picture set (PictureScale.h) and the quad keeps the scale-1
// picture's size; the sprite switches sets when the scale changes. Recorded once into a
// display list; draw only replays it. The caller sets the transform, the
// colour (it tints the picture) and blending. Pictures with alpha below full
// somewhere are drawn with the alpha test on, so fully transparent texels
// leave the screen alone; fully opaque ones (the walls' block) without it.
// A picture with alpha is drawn only inside its outline (SpriteOutline.h):
// the pixels left out are those the alpha test would throw away.
//
// A sprite whose picture did not decode has no size and draws nothing.
class Sprite : public RefCounted, public PictureScaleFollower {
public:
    // Loads path (the full path of the scale-1 picture) from the current
    // set. Needs a current GL context.
    explicit Sprite(const char* path);
    // Deletes the display list and gives back the texture.
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Replays the display list, sampling the picture linearly.
    virtual void draw();
    // Replays it sampling the nearest texel: only where the quad's edges lie
    // on whole pixels and the view shows the picture's set texel for pixel
    // (see texelPerPixel), where the picture drawn is the same.
    void drawTexelPerPixel();
    // Whether the quad centred at (x, y), with no rotation or scale of the
    // view, has its edges on whole pixels of a viewport that shows a
    // viewWidth x viewHeight view at exactly this sprite's picture set.
    int texelPerPixel(float x, float y, int viewWidth, int viewHeight) const;
    // Many copies of the picture with one texture bind and one batch of
    // triangles, for effects of hundreds of copies a frame: beginQuads, then
    // addQuad for each copy, then endQuads. A copy is centred at (x, y) of the
    // current transform, turned angle degrees counter-clockwise about its
    // centre and scaled by scale; it takes the colour set (glColor4f) before
    // its addQuad. Sampled linearly, with the alpha test for a picture with
    // alpha, as draw does. beginQuads answers 0 for a sprite with nothing to
    // draw, and then neither addQuad nor endQuads may follow.
    int beginQuads();
    void addQuad(float x, float y, float angle, float scale);
    void endQuads();
    // Nothing changes with time: answers 1.
    virtual int update(float dt);
    // Draws and answers 1.
    virtual int draw(float dt);

    // Shares the texture of path's picture in the current set (clamped at
    // its edges) in place of the one held and records the list; the answer
    // of build().
    int load(const char* path);
    // (Re)records the display list. 0 and no list when there is no texture or
    // its picture has no size.
    int build();
    // Takes the texture of the held picture from the set for scale and
    // records the list again.
    void followPictureScale(int scale) override;

    FileTexture* texture() const { return spriteTexture.get(); }
    // The set the texture came from: the current scale, or 1 when that set
    // has no such picture.
    int pictureSet() const { return set; }
    unsigned int displayList() const { return list; }

private:
    void deleteList();

    void take(FileTexture* texture, int textureSet);
    // Corner i of the outline on the quad, in view units from its centre.
    float cornerX(int i) const;
    float cornerY(int i) const;
    void emitOutline() const;

    TextureHold<FileTexture> spriteTexture;
    int set = 1;
    unsigned int list = 0;
    // The quad's half size in view units, and whether its picture has alpha.
    float halfWidth = 0.0f;
    float halfHeight = 0.0f;
    bool hasAlpha = false;
    SpriteOutline outline;
};
