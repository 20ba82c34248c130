/*
 * Turns a raster into a PNG file through libpng. writePng converts the pixels to bytes, opens the
 * file and creates libpng's structures, then writeRows does the encoding. PngFile owns the
 * handles, so each early return releases whatever was obtained so far.
 */
#include "tools/PngWriter.h"

#include <png.h>

#include <cstdio>
#include <vector>

#include "tools/Raster.h"

namespace {

// Members may still be null when it is destroyed. The libpng structures go first, then the file
// they write to.
struct PngFile {
    FILE* file = nullptr;
    png_structp png = nullptr;
    png_infop info = nullptr;

    ~PngFile() {
        if (png) {
            png_destroy_write_struct(&png, info ? &info : nullptr);
        }
        if (file) {
            std::fclose(file);
        }
    }
};

int writeRows(PngFile& out, const Raster& raster, bool withAlpha,
              const std::vector<uint8_t>& samples) {
    const int channels = withAlpha ? 4 : 3;
    std::vector<png_bytep> rows(static_cast<size_t>(raster.height()));
    for (int y = 0; y < raster.height(); ++y) {
        // Rows point into samples without copying, so samples must outlive the write. An RGBA row
        // 32 pixels wide takes 128 bytes, so row 2 starts at byte 256.
        rows[static_cast<size_t>(y)] = const_cast<png_bytep>(
            samples.data() + static_cast<size_t>(y) * raster.width() * channels);
    }
    // libpng reports errors by jumping back here. The vector is built beforehand, so the jump
    // skips no destructor.
    if (setjmp(png_jmpbuf(out.png))) {
        return 0;
    }
    png_init_io(out.png, out.file);
    png_set_compression_level(out.png, 9);
    png_set_compression_mem_level(out.png, 8);
    png_set_compression_strategy(out.png, 0);
    png_set_compression_window_bits(out.png, 15);
    png_set_filter(out.png, PNG_FILTER_TYPE_BASE, PNG_FILTER_PAETH);
    png_set_IHDR(out.png, out.info, static_cast<png_uint_32>(raster.width()),
                 static_cast<png_uint_32>(raster.height()), 8,
                 withAlpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
    png_write_info(out.png, out.info);
    png_write_image(out.png, rows.data());
    png_write_end(out.png, out.info);
    return 1;
}

}  // namespace

int writePng(const std::string& path, const Raster& raster, bool withAlpha) {
    std::vector<uint8_t> samples = withAlpha ? raster.rgba8() : raster.rgb8();
    PngFile out;
    out.file = std::fopen(path.c_str(), "wb");
    if (!out.file) {
        return 0;
    }
    out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!out.png) {
        return 0;
    }
    out.info = png_create_info_struct(out.png);
    if (!out.info) {
        return 0;
    }
    if (!writeRows(out, raster, withAlpha, samples)) {
        return 0;
    }
    // Closed by hand because buffered data may fail to reach the disk only now. Clearing the
    // pointer stops the destructor closing it again.
    int closed = std::fclose(out.file);
    out.file = nullptr;
    return closed == 0 ? 1 : 0;
}
