#include "graphics/ResizeImage.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

#include "graphics/TightPixelRows.h"

namespace {

// GL's name for the layout of format, with the bytes a pixel the rescaled
// buffer gets.
GLenum glFormatOf(ImageFormat format, int* bytes) {
    switch (format) {
        case ImageFormat::Rgba:
            *bytes = 4;
            return GL_RGBA;
        case ImageFormat::Luminance:
            *bytes = 1;
            return GL_LUMINANCE;
        case ImageFormat::Rgb:
        case ImageFormat::None:
            break;
    }
    *bytes = 3;
    return GL_RGB;
}

}  // namespace

int resizeImage(Image* image, int width, int height) {
    if (!image || width <= 0 || height <= 0) {
        return 0;
    }
    unsigned char* old = image->pixels();
    int oldWidth = 0;
    int oldHeight = 0;
    ImageFormat format = image->format();
    if (format == ImageFormat::None || !old || !image->size(&oldWidth, &oldHeight)) {
        return 0;
    }
    int bytes = 0;
    GLenum glFormat = glFormatOf(format, &bytes);
    // One spare byte past the last pixel.
    size_t length = static_cast<size_t>(width) * height * bytes + 1;
    unsigned char* scaled = static_cast<unsigned char*>(std::malloc(length));
    if (!scaled) {
        return 0;
    }
    {
        TightPixelRows tight;
        if (gluScaleImage(glFormat, oldWidth, oldHeight, GL_UNSIGNED_BYTE, old, width, height,
                          GL_UNSIGNED_BYTE, scaled) != 0) {
            std::free(scaled);
            return 0;
        }
    }
    std::free(old);
    image->setSize(width, height);
    image->setPixels(scaled);
    return 1;
}
