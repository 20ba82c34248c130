#pragma once

#include <memory>

#include "core/RefCounted.h"

// What an image's pixel buffer holds. Every channel is 8 bits.
enum class ImageFormat : int {
    None = 0,       // nothing loaded
    Rgb = 1,        // 3 bytes a pixel: R, G, B
    Rgba = 2,       // 4 bytes a pixel: R, G, B, A
    Luminance = 3,  // 1 byte a pixel: grey
};

// Bytes a pixel of format; 0 for None.
int bytesPerPixel(ImageFormat format);

// A decoded picture: rows top first, each exactly width x bytes-a-pixel long,
// no padding between rows. Images are shared by path through the image
// registry (ImageLoader); holders give their use back with releaseShared.
// An image is either loaded or empty (format None) for its whole life.
class Image : public RefCounted {
public:
    ~Image() override;

    // Gives back one registry use of name(), then releases one reference.
    virtual void releaseShared();
    // The pixel buffer, owned by the image; null when nothing is loaded.
    virtual unsigned char* pixels() = 0;
    // 1 with both outputs written when loaded; 0 and nothing written otherwise.
    virtual int size(int* width, int* height) = 0;
    virtual ImageFormat format() = 0;
    // Stores a new size (after rescaling); 0 and no change when not loaded.
    virtual int setSize(int width, int height) = 0;
    // Adopts a malloc'd buffer as the pixel buffer; 0 and no change when not
    // loaded. The previous buffer is the caller's to free.
    virtual int setPixels(unsigned char* pixels) = 0;
    // 1 drops the alpha channel from the format, 2 restores it (PNG only);
    // 1 when loaded.
    virtual int setAlphaMode(int mode) = 0;

    // The path that was loaded, null until a load succeeds. A later failed
    // load keeps it, so the registry still finds the entry to give back.
    const char* name() const { return imageName.get(); }

protected:
    // Keeps a copy of path as the name.
    void setName(const char* path);

private:
    std::unique_ptr<char[]> imageName;
};
