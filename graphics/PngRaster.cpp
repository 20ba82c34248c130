#include "graphics/PngRaster_internal.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>

#include "graphics/DisplayGamma_internal.h"

namespace {

// What the decoder holds while libpng may jump back out of it. Lives in the
// caller of decode(), so nothing it holds is lost in the jump.
struct PngRead {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;
    png_infop endInfo = nullptr;
    png_bytep* rows = nullptr;
    unsigned char* pixels = nullptr;
    PngRaster result;
};

// Asks libpng for 8-bit RGB or RGBA whatever the file holds.
void requestRgb8(png_structp png, png_infop info) {
    int colorType = png_get_color_type(png, info);
    // Palette to RGB, grey below 8 bits to 8, transparency chunks to alpha.
    png_set_expand(png);
    if (png_get_bit_depth(png, info) == 16) {
        png_set_strip_16(png);
    }
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) {
        png_set_gray_to_rgb(png);
    }
    png_set_interlace_handling(png);
}

void applyGamma(png_structp png, png_infop info) {
    updateDisplayGamma();
    double fileGamma = 1.0 / 2.2;
    double stored = 0.0;
    if (png_get_gAMA(png, info, &stored) && stored > 0.0) {
        fileGamma = stored;
    }
    png_set_gamma(png, displayGamma(), fileGamma);
}

// Decodes the open file into read->result; answers 1 or 0. On a libpng error
// control comes back to the setjmp here.
int decode(PngRead* read) {
    read->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!read->png) {
        return 0;
    }
    read->info = png_create_info_struct(read->png);
    read->endInfo = png_create_info_struct(read->png);
    if (!read->info || !read->endInfo) {
        return 0;
    }
    if (setjmp(png_jmpbuf(read->png))) {
        return 0;
    }
    png_set_user_limits(read->png, maxPictureSide, maxPictureSide);
    png_init_io(read->png, read->file);
    png_set_sig_bytes(read->png, 8);
    png_read_info(read->png, read->info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(read->png, read->info, &width, &height, &bitDepth, &colorType, nullptr, nullptr,
                 nullptr);
    if (width == 0 || height == 0 || width > maxPictureSide || height > maxPictureSide) {
        return 0;
    }

    applyGamma(read->png, read->info);
    requestRgb8(read->png, read->info);
    png_read_update_info(read->png, read->info);

    int channels = png_get_channels(read->png, read->info);
    size_t rowBytes = png_get_rowbytes(read->png, read->info);
    if ((channels != 3 && channels != 4) || png_get_bit_depth(read->png, read->info) != 8 ||
        rowBytes != static_cast<size_t>(width) * channels) {
        return 0;
    }
    read->pixels = static_cast<unsigned char*>(std::malloc(rowBytes * height));
    read->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!read->pixels || !read->rows) {
        return 0;
    }
    for (png_uint_32 i = 0; i < height; ++i) {
        read->rows[i] = read->pixels + i * rowBytes;
    }
    png_read_image(read->png, read->rows);
    png_read_end(read->png, read->endInfo);

    read->result.width = width;
    read->result.height = height;
    read->result.bitDepth = bitDepth;
    read->result.channels = channels;
    read->result.alphaBits = channels == 4 ? 8 : 0;
    return 1;
}

int hasPngSignature(FILE* file) {
    png_byte signature[8];
    return std::fread(signature, 1, 8, file) == 8 && png_sig_cmp(signature, 0, 8) == 0;
}

}  // namespace

int readPngFile(const char* path, PngRaster* raster) {
    if (!path || !raster) {
        return 0;
    }
    PngRead read;
    read.file = std::fopen(path, "rb");
    if (!read.file) {
        return 0;
    }
    int ok = hasPngSignature(read.file) && decode(&read);
    if (read.png) {
        png_destroy_read_struct(&read.png, read.info ? &read.info : nullptr,
                                read.endInfo ? &read.endInfo : nullptr);
    }
    std::free(read.rows);
    if (std::fclose(read.file) != 0) {
        ok = 0;
    }
    if (!ok) {
        std::free(read.pixels);
        return 0;
    }
    read.result.pixels = read.pixels;
    *raster = read.result;
    return 1;
}
