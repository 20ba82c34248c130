/*
 * Scales into a fresh buffer and hands it to the image only after GLU succeeds, so a failure on
 * the way leaves the old picture in place.
 */
#include "graphics/ResizeImage_internal.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstdlib>

#include "graphics/Texture.h"
#include "graphics/TightPixelRows_internal.h"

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
    int bytes = bytesPerPixel(format);
    GLenum glFormat = glFormatFor(format);
    // One spare byte past the last pixel.
    size_t length = static_cast<size_t>(width) * height * bytes + 1;
    unsigned char* scaled = static_cast<unsigned char*>(std::malloc(length));
    if (!scaled) {
        return 0;
    }
    {
        // GLU follows GL's pixel store settings, and the default alignment of 4 pads rows: 5 RGB
        // pixels fill 15 bytes but would take 16, overrunning scaled.
        TightPixelRows tight;
        if (gluScaleImage(glFormat, oldWidth, oldHeight, GL_UNSIGNED_BYTE, old, width, height,
                          GL_UNSIGNED_BYTE, scaled) != 0) {
            std::free(scaled);
            return 0;
        }
    }
    // PngImage::setPixels frees nothing, so the old buffer must go here.
    std::free(old);
    image->setSize(width, height);
    image->setPixels(scaled);
    return 1;
}
