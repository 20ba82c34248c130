/*
 * Turns in-memory samples into PNG and JPEG files and reads files back as raw bytes. A PNG goes
 * through writePng, which hands libpng the header and optional chunks first, then the rows that
 * packRow has laid out at the file's bit depth. writePng8 is a shorter way into the same path for
 * 8-bit colour, while writeJpeg feeds libjpeg straight from the caller's buffer. The packed bytes
 * that quadrants builds fit either of these two. No state is kept between calls.
 */
#include "tests/support/PictureFiles.h"

#include <png.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include <jpeglib.h>

int channelsOf(int colorType) {
    switch (colorType) {
        case PNG_COLOR_TYPE_RGB:
            return 3;
        case PNG_COLOR_TYPE_RGB_ALPHA:
            return 4;
        case PNG_COLOR_TYPE_GRAY_ALPHA:
            return 2;
        default:
            return 1;
    }
}

namespace {

// One row of samples as libpng stores it: bits packed for depths below 8,
// big-endian pairs for 16.
std::vector<png_byte> packRow(const PngPicture& picture, int row) {
    int channels = channelsOf(picture.colorType);
    int perRow = picture.width * channels;
    // Rows lie back to back without padding, so samples must hold at least height * perRow values.
    const uint16_t* samples = picture.samples.data() + row * perRow;
    std::vector<png_byte> bytes;
    if (picture.bitDepth == 16) {
        for (int i = 0; i < perRow; ++i) {
            bytes.push_back(static_cast<png_byte>(samples[i] >> 8));
            bytes.push_back(static_cast<png_byte>(samples[i] & 0xff));
        }
    } else if (picture.bitDepth == 8) {
        for (int i = 0; i < perRow; ++i) {
            bytes.push_back(static_cast<png_byte>(samples[i]));
        }
    } else {
        int perByte = 8 / picture.bitDepth;
        // Rounds up so a partly filled last byte is still there, and starts from zero because the
        // samples are OR-ed in. Five grey samples at depth 2 go four to a byte and need (5 + 3) /
        // 4 = 2 bytes.
        bytes.assign((perRow + perByte - 1) / perByte, 0);
        for (int i = 0; i < perRow; ++i) {
            // The leftmost sample takes the highest bits: at depth 2, samples 0 to 3 shift by 6,
            // 4, 2 and 0. A sample above the depth's maximum would spill into its neighbour's
            // bits.
            int shift = 8 - picture.bitDepth * (i % perByte + 1);
            bytes[i / perByte] |= static_cast<png_byte>(samples[i] << shift);
        }
    }
    return bytes;
}

}  // namespace

bool writePng(const std::string& path, const PngPicture& picture) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<std::vector<png_byte>> rows;
    std::vector<png_bytep> rowPointers;
    // libpng reports an error by jumping back here, where setjmp then returns nonzero. The file is
    // closed but stays on disk, possibly incomplete.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        std::fclose(file);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, picture.width, picture.height, picture.bitDepth, picture.colorType,
                 picture.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    std::vector<png_color> palette;
    // Only whole triples count: 7 bytes give two entries and the last byte is ignored.
    for (size_t i = 0; i + 2 < picture.palette.size(); i += 3) {
        palette.push_back({picture.palette[i], picture.palette[i + 1], picture.palette[i + 2]});
    }
    if (!palette.empty()) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    if (!picture.paletteAlpha.empty()) {
        png_set_tRNS(png, info, picture.paletteAlpha.data(),
                     static_cast<int>(picture.paletteAlpha.size()), nullptr);
    }
    if (picture.hasTransparentColor) {
        png_color_16 colour = {};
        // The grey and red members share the first value, since libpng uses the one that suits the
        // colour type.
        colour.gray = picture.transparent[0];
        colour.red = picture.transparent[0];
        colour.green = picture.transparent[1];
        colour.blue = picture.transparent[2];
        png_set_tRNS(png, info, nullptr, 0, &colour);
    }
    if (picture.fileGamma > 0.0) {
        png_set_gAMA(png, info, picture.fileGamma);
    }
    // Writes out the chunks set above, so palette, transparency and gamma have to be in place by
    // now.
    png_write_info(png, info);
    for (int row = 0; row < picture.height; ++row) {
        rows.push_back(packRow(picture, row));
    }
    for (auto& row : rows) {
        rowPointers.push_back(row.data());
    }
    // Takes the whole picture at once, which lets libpng make the repeated passes that interlacing
    // needs.
    png_write_image(png, rowPointers.data());
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    // Buffered bytes may reach the disk only on closing, so a failure here counts as a failed
    // write.
    return std::fclose(file) == 0;
}

bool writePng8(const std::string& path, int width, int height, int channels,
               const std::vector<uint8_t>& bytes) {
    PngPicture picture;
    picture.width = width;
    picture.height = height;
    picture.colorType = channels == 4 ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB;
    // Each byte widens to a 16-bit sample; bitDepth keeps its default of 8, so packRow narrows it
    // back unchanged.
    picture.samples.assign(bytes.begin(), bytes.end());
    return writePng(path, picture);
}

bool writeJpeg(const std::string& path, int width, int height, int components,
               const std::vector<uint8_t>& bytes, int quality) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return false;
    }
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = static_cast<JDIMENSION>(width);
    info.image_height = static_cast<JDIMENSION>(height);
    info.input_components = components;
    info.in_color_space = components == 1 ? JCS_GRAYSCALE : JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    jpeg_start_compress(&info, TRUE);
    // jpeg_write_scanlines advances next_scanline itself, which both ends the loop and selects the
    // next row.
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(bytes.data() + static_cast<size_t>(info.next_scanline) *
                                                               width * components);
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

std::vector<uint8_t> quadrants(int width, int height, int channels,
                               const std::vector<std::vector<uint8_t>>& colours) {
    std::vector<uint8_t> bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Gives 0 to 3 in the order of colours, which needs four entries. In a 5 x 4 picture,
            // (2, 1) is top right: 0 + 1 = 1, as the odd column goes to the right half.
            int which = (y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1);
            for (int c = 0; c < channels; ++c) {
                bytes.push_back(colours[which][c]);
            }
        }
    }
    return bytes;
}

std::string readFile(const std::string& path) {
    // A file that cannot be opened yields an empty string, the same as an empty file.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
