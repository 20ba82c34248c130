/*
 * Decodes a PNG through libpng's simplified read calls and hands the result to the caller's
 * picture only after the whole decode has succeeded.
 */
#include "tests/support/RgbaPicture.h"

#include <png.h>

#include <cstring>

bool readRgbaPng(const std::string& path, RgbaPicture* picture) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, path.c_str())) {
        return false;
    }
    // Set before the size is computed: at four bytes a pixel, 2 x 3 pixels need 24.
    image.format = PNG_FORMAT_RGBA;
    std::vector<uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) {
        png_image_free(&image);
        return false;
    }
    picture->width = static_cast<int>(image.width);
    picture->height = static_cast<int>(image.height);
    picture->rgba = std::move(pixels);
    return true;
}
