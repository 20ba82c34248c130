#pragma once

#include "graphics/Image.h"
#include "graphics/Loadable.h"
#include "graphics/PngRaster_internal.h"

// An image decoded from a PNG file by libpng: Rgb or Rgba whatever kind of
// PNG the file is. Loads itself when made; a file that cannot be decoded
// leaves it empty, with the reason on standard error (readPngFile).
class PngImage : public Image, public Loadable {
public:
    explicit PngImage(const char* path);
    ~PngImage() override;
    PngImage(const PngImage&) = delete;
    PngImage& operator=(const PngImage&) = delete;

    unsigned char* pixels() override;
    int size(int* width, int* height) override;
    ImageFormat format() override;
    int setSize(int width, int height) override;
    int setPixels(unsigned char* pixels) override;
    int setAlphaMode(int mode) override;
    int load(const char* path) override;

private:
    void freePixels();

    PngRaster raster;
    int loaded = 0;
};
