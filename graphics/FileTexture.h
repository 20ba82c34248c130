#pragma once

#include "graphics/Image.h"
#include "graphics/Loadable.h"
#include "graphics/Texture.h"

// A texture whose pixels are those of a shared image decoded from a file.
// Made and shared by path through acquireTexture (TextureRegistry.h); holders
// give it back with releaseTexture.
class FileTexture : public Texture, public Loadable {
public:
    // Takes path as the name and loads it (uploading at once when the picture
    // decodes, so a GL context must be current).
    explicit FileTexture(const char* path);
    // Gives back the image.
    ~FileTexture() override;

    unsigned char* pixels() override;
    int size(int* width, int* height) override;
    // The picture's size as first loaded; 0 and nothing written when the
    // picture did not decode.
    int imageSize(int* width, int* height) override;
    ImageFormat format() override;
    int resize(int width, int height) override;
    // Acquires the image for path in place of the one held and uploads it.
    // 0 when the path gave no decoded picture.
    int load(const char* path) override;

    // The shared image held, or null.
    Image* image() const { return sharedImage; }

private:
    void giveBackImage();

    Image* sharedImage = nullptr;
    // Both 0 unless the picture decoded.
    int imageWidth = 0;
    int imageHeight = 0;
};
