#include "graphics/PngRaster_internal.h"

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/LoadReport.h"
#include "graphics/DisplayGamma_internal.h"

namespace {

// The most libpng may allocate for one chunk. The chunks the decoder keeps
// are tiny (a palette is at most 768 bytes), and image data is bounded by the
// picture's own size instead; 4 MiB is far above both, yet a chunk that lies
// about its length up to it costs nothing a player would notice. libpng only
// warns about a longer ancillary chunk and reads on, so the chunks the game
// does not use are skipped as well (skipUnusedChunks).
constexpr png_alloc_size_t MaxChunkBytes = 4 * 1024 * 1024;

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
    // Why decoding stopped, for the player; points into message or at a
    // string literal.
    const char* failure = nullptr;
    char message[256] = {};
};

// libpng's error handler: keeps the reason and jumps back to decode().
[[noreturn]] void stopOnError(png_structp png, png_const_charp text) {
    PngRead* read = static_cast<PngRead*>(png_get_error_ptr(png));
    std::snprintf(read->message, sizeof read->message, "%s", text ? text : "libpng error");
    read->failure = read->message;
    png_longjmp(png, 1);
}

// A warning is about something libpng papered over in a picture that still
// decodes: nothing the player could act on.
void ignoreWarning(png_structp, png_const_charp) {}

// Reads only the chunks the decoding needs: the critical ones, the
// transparency chunk that becomes alpha, and gAMA, which the display gamma
// correction starts from. Every other chunk, known or not, is skipped as it
// streams past, so a lying length makes libpng allocate nothing for it. (sRGB
// would only stand for the gamma the decoder assumes anyway; cHRM, iCCP and
// bKGD serve transformations it does not ask for, and sBIT only sizes
// libpng's gamma tables for 16-bit pictures.)
void skipUnusedChunks(png_structp png) {
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
    static const png_byte used[] = {'g', 'A', 'M', 'A', '\0'};
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_AS_DEFAULT, used, 1);
    png_set_chunk_malloc_max(png, MaxChunkBytes);
}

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
    read->failure = "out of memory";
    read->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, read, stopOnError, ignoreWarning);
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
    png_set_user_limits(read->png, MaxPictureSide, MaxPictureSide);
    skipUnusedChunks(read->png);
    png_init_io(read->png, read->file);
    png_set_sig_bytes(read->png, 8);
    png_read_info(read->png, read->info);

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bitDepth = 0;
    int colorType = 0;
    png_get_IHDR(read->png, read->info, &width, &height, &bitDepth, &colorType, nullptr, nullptr,
                 nullptr);
    if (width == 0 || height == 0 || width > MaxPictureSide || height > MaxPictureSide) {
        read->failure = "no pixels, or more than the game takes";
        return 0;
    }

    applyGamma(read->png, read->info);
    requestRgb8(read->png, read->info);
    png_read_update_info(read->png, read->info);

    int channels = png_get_channels(read->png, read->info);
    size_t rowBytes = png_get_rowbytes(read->png, read->info);
    if ((channels != 3 && channels != 4) || png_get_bit_depth(read->png, read->info) != 8 ||
        rowBytes != static_cast<size_t>(width) * channels) {
        read->failure = "a pixel layout the decoder cannot give";
        return 0;
    }
    read->pixels = static_cast<unsigned char*>(std::malloc(rowBytes * height));
    read->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * height));
    if (!read->pixels || !read->rows) {
        read->failure = "out of memory";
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
        reportLoadFailure(path, std::strerror(errno));
        return 0;
    }
    int ok = 0;
    if (!hasPngSignature(read.file)) {
        read.failure = "not a PNG file";
    } else {
        ok = decode(&read);
    }
    if (read.png) {
        png_destroy_read_struct(&read.png, read.info ? &read.info : nullptr,
                                read.endInfo ? &read.endInfo : nullptr);
    }
    std::free(read.rows);
    if (std::fclose(read.file) != 0 && ok) {
        read.failure = std::strerror(errno);
        ok = 0;
    }
    if (!ok) {
        std::free(read.pixels);
        reportLoadFailure(path, read.failure);
        return 0;
    }
    read.result.pixels = read.pixels;
    *raster = read.result;
    return 1;
}
