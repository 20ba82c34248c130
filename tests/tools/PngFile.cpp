/*
 * Decodes a whole PNG into one block of rows while constructing the object, and reports failure
 * through the loaded flag instead of throwing. The flag is set only after the last read, so
 * callers must check it before touching pixels.
 */
#include "tests/tools/PngFile.h"

#include <png.h>

#include <cstdio>

PngFile::PngFile(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        return;
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!png || !info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        std::fclose(file);
        return;
    }
    std::vector<png_bytep> rows;
    // A libpng read error jumps back to this point with a nonzero value, so everything opened so
    // far is released here. Header fields already read keep their values; only the samples are
    // emptied.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(file);
        samples.clear();
        loaded = 0;
        return;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    width = static_cast<int>(png_get_image_width(png, info));
    height = static_cast<int>(png_get_image_height(png, info));
    bitDepth = png_get_bit_depth(png, info);
    colourType = png_get_color_type(png, info);
    interlaced = png_get_interlace_type(png, info) != PNG_INTERLACE_NONE;
    hasGamma = png_get_valid(png, info, PNG_INFO_gAMA) != 0;
    channels = png_get_channels(png, info);
    size_t rowBytes = png_get_rowbytes(png, info);
    samples.resize(rowBytes * static_cast<size_t>(height));
    // libpng writes through these pointers, so samples must not be resized once they are taken.
    for (int y = 0; y < height; ++y) {
        rows.push_back(samples.data() + rowBytes * static_cast<size_t>(y));
    }
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    loaded = 1;
}
