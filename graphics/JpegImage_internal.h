#pragma once

#include "graphics/Image.h"
#include "graphics/Loadable.h"

// An image decoded from a JPEG file by libjpeg, always Rgb (grey pictures are
// widened to RGB). Loads itself when made; a missing, corrupt or truncated
// file, or one larger than MaxPictureSide a side, leaves it empty, with the
// reason on standard error (once per path, see core/LoadReport.h).
class JpegImage : public Image, public Loadable {
public:
    explicit JpegImage(const char* path);
    ~JpegImage() override;
    JpegImage(const JpegImage&) = delete;
    JpegImage& operator=(const JpegImage&) = delete;

    unsigned char* pixels() override;
    int size(int* width, int* height) override;
    ImageFormat format() override;
    int setSize(int width, int height) override;
    int setPixels(unsigned char* pixels) override;
    int setAlphaMode(int mode) override;
    int load(const char* path) override;

private:
    void freePixels();

    int loaded = 0;
    unsigned char* buffer = nullptr;
    int width = 0;
    int height = 0;
};
