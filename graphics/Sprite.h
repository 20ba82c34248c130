#pragma once

#include "core/RefCounted.h"
#include "graphics/FileTexture.h"

// One picture file shown as a textured quad of the picture's own size,
// centred on the current origin, upright with +y up. Recorded once into a
// display list; draw only replays it. The caller sets the transform, the
// colour (it tints the picture) and blending. Pictures with alpha are drawn
// with the alpha test on, so fully transparent texels leave the screen alone.
//
// A sprite whose picture did not decode has no size and draws nothing.
class Sprite : public RefCounted {
public:
    // Loads path (a full asset path). Needs a current GL context.
    explicit Sprite(const char* path);
    // Deletes the display list and gives back the texture.
    ~Sprite() override;
    Sprite(const Sprite&) = delete;
    Sprite& operator=(const Sprite&) = delete;

    // Replays the display list.
    virtual void draw();
    // Nothing changes with time: answers 1.
    virtual int update(float dt);
    // Draws and answers 1.
    virtual int draw(float dt);

    // Shares the texture for path (clamped at its edges) in place of the one
    // held and records the list; the answer of build().
    int load(const char* path);
    // (Re)records the display list. 0 and no list when there is no texture or
    // its picture has no size.
    int build();

    FileTexture* texture() const { return spriteTexture; }
    unsigned int displayList() const { return list; }

private:
    void deleteList();

    FileTexture* spriteTexture = nullptr;
    unsigned int list = 0;
};
