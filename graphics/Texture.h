#pragma once

#include <memory>

#include "core/RefCounted.h"
#include "graphics/Image.h"

// The largest power of two that is not above n and not above maxSize; 1 when
// n (or maxSize) is below 1. Textures are only ever rounded down.
int powerOfTwoEdge(int n, int maxSize);

// Pixels turned into an OpenGL texture object, with its settings: a cap on the
// uploaded size, wrap modes and filters. Subclasses say where the pixels come
// from. Every GL call needs the game's context current.
//
// The GL texture id stays the same from the first upload to destruction: a
// re-upload respecifies the same texture, so display lists recorded earlier
// keep binding a live texture.
class Texture : public RefCounted {
public:
    // The cap every texture starts with: room for the largest picture set's
    // largest picture (1024 x 512).
    static constexpr int DefaultMaxTextureEdge = 1024;

    Texture();
    // Deletes the GL texture object, if any.
    ~Texture() override;
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // --- the pixel source ---
    // The pixels to upload (rows packed tight, top first), or null.
    virtual unsigned char* pixels() = 0;
    // Size of those pixels now (after a rescale, the rescaled size).
    virtual int size(int* width, int* height) = 0;
    // The picture's size before any rescaling; 0 and nothing written when
    // there is no picture.
    virtual int imageSize(int* width, int* height) = 0;
    virtual ImageFormat format() = 0;
    // Rescales the pixels to width x height.
    virtual int resize(int width, int height) = 0;

    // --- settings: each marks the texture for a re-upload ---
    void setMaxSize(int n);
    void setRepeatS();
    void setRepeatT();
    // Clamping repeats the edge texels outward (GL_CLAMP_TO_EDGE): a picture
    // drawn larger or smaller than its own size, as a picture set at a
    // scale between sets is, must not fade into the border colour.
    void setClampS();
    void setClampT();
    void setLinearMinFilter();
    void setLinearMagFilter();
    // Uploads the picture at its own size where OpenGL takes textures of any
    // size (OpenGL 2.0, or the ARB_texture_non_power_of_two extension), so a
    // picture painted at three times its size is not scaled down to the next
    // power of two; elsewhere its edges are rounded down as for any texture.
    void setOwnSize();

    // (Re)specifies the GL texture from pixels() and the settings, rescaled
    // to power-of-two edges (unless setOwnSize asked otherwise and OpenGL
    // allows it) no larger than maxSize nor GL_MAX_TEXTURE_SIZE. 1 done; 0
    // when there are no pixels (the texture then has no GL object). Leaves it
    // bound.
    int upload();
    // The GL texture id, uploading first when there is none yet or a setting
    // changed; 0 when there is nothing to upload.
    unsigned int textureId();
    // Samples the nearest texel (nearest 1) or by the filters set above
    // (nearest 0) from now on, uploading first as textureId does. Only for
    // a quad whose texels each land on one pixel may nearest be asked: there
    // both give the texel itself, and nearest costs a software renderer a
    // quarter of the reads. Binds the texture only when the sampling
    // changes; a comparison otherwise.
    void sampleNearest(int nearest);

    // The path the texture was made for (the texture registry's key), or null.
    const char* name() const { return textureName.get(); }
    // The scale-1 picture whose set this texture shows (see PictureScale.h),
    // or null for a texture not made through acquirePicture.
    const char* picturePath() const { return pictureName.get(); }
    // Keeps a copy of path as the picture path.
    void setPicturePath(const char* path);
    int maxSize() const { return maxEdge; }
    int dirty() const { return settingsChanged; }

protected:
    // Keeps a copy of path as the name.
    void setName(const char* path);

private:
    void deleteGLTexture();

    std::unique_ptr<char[]> textureName;
    std::unique_ptr<char[]> pictureName;
    unsigned int glTexture = 0;
    int maxEdge = DefaultMaxTextureEdge;
    bool ownSize = false;
    unsigned int wrapS;
    unsigned int wrapT;
    unsigned int minFilter;
    unsigned int magFilter;
    int settingsChanged = 1;
    int nearestSampled = 0;  // the GL object samples the nearest texel now
};

// GL's format for a texture of format: Rgb and None give GL_RGB.
unsigned int glFormatFor(ImageFormat format);
