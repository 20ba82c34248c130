/*
 * Gives pixel formats their byte widths and lets holders return a shared image under its stored
 * name.
 */
#include "graphics/Image.h"

#include "core/StringCopy.h"
#include "graphics/ImageRegistry_internal.h"

int bytesPerPixel(ImageFormat format) {
    switch (format) {
        case ImageFormat::Rgb:
            return 3;
        case ImageFormat::Rgba:
            return 4;
        case ImageFormat::Luminance:
            return 1;
        case ImageFormat::None:
            break;
    }
    return 0;
}

Image::~Image() = default;

void Image::releaseShared() {
    // Must come before release(), which may destroy the image and its name.
    imageRegistry().giveBack(imageName.get());
    release();
}

void Image::setName(const char* path) {
    imageName = copyString(path);
}
