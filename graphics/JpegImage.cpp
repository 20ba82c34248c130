#include "graphics/JpegImage_internal.h"

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include "core/LoadReport.h"
#include "graphics/DisplayGamma_internal.h"

namespace {

// libjpeg's standard error manager ends the process on an error. Ours keeps
// libjpeg's words for the player and jumps back to the decoder instead, which
// then gives up on the file.
struct JumpingErrorManager {
    jpeg_error_mgr standard;
    jmp_buf jump;
    char message[JMSG_LENGTH_MAX] = {};
};

void jumpBack(j_common_ptr info) {
    JumpingErrorManager* manager = reinterpret_cast<JumpingErrorManager*>(info->err);
    (*info->err->format_message)(info, manager->message);
    std::longjmp(manager->jump, 1);
}

// Warnings are what libjpeg says about corrupt or truncated data it papers
// over (grey rows, skipped bytes). A picture like that is not what the file
// was meant to show, so it is refused like a bad PNG.
void jumpBackOnWarning(j_common_ptr info, int level) {
    if (level < 0) {
        jumpBack(info);
    }
}

// What the decoder holds while libjpeg may jump back out of it. Lives in the
// caller of decode(), so nothing it holds is lost in the jump.
struct JpegRead {
    FILE* file = nullptr;
    jpeg_decompress_struct info;
    JumpingErrorManager errors;
    bool created = false;
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    // Why decoding stopped when libjpeg did not say.
    const char* failure = nullptr;
};

const char* failureOf(const JpegRead& read) {
    if (read.errors.message[0]) {
        return read.errors.message;
    }
    return read.failure;
}

int decode(JpegRead* read) {
    read->info.err = jpeg_std_error(&read->errors.standard);
    read->errors.standard.error_exit = jumpBack;
    read->errors.standard.emit_message = jumpBackOnWarning;
    if (setjmp(read->errors.jump)) {
        return 0;
    }
    jpeg_create_decompress(&read->info);
    read->created = true;
    jpeg_stdio_src(&read->info, read->file);
    jpeg_read_header(&read->info, TRUE);
    if (read->info.image_width > static_cast<JDIMENSION>(MaxPictureSide) ||
        read->info.image_height > static_cast<JDIMENSION>(MaxPictureSide)) {
        read->failure = "larger than the game takes";
        return 0;
    }
    read->info.out_color_space = JCS_RGB;
    jpeg_start_decompress(&read->info);
    if (read->info.output_components != 3 || read->info.output_width == 0 ||
        read->info.output_height == 0) {
        read->failure = "a pixel layout the decoder cannot give";
        return 0;
    }

    size_t rowBytes = static_cast<size_t>(read->info.output_width) * 3;
    read->pixels = static_cast<unsigned char*>(std::calloc(rowBytes, read->info.output_height));
    if (!read->pixels) {
        read->failure = "out of memory";
        return 0;
    }
    JSAMPARRAY row =
        (*read->info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&read->info), JPOOL_IMAGE,
                                        static_cast<JDIMENSION>(rowBytes), 1);
    while (read->info.output_scanline < read->info.output_height) {
        unsigned char* target = read->pixels + read->info.output_scanline * rowBytes;
        if (jpeg_read_scanlines(&read->info, row, 1) != 1) {
            read->failure = "the picture ends early";
            return 0;
        }
        std::memcpy(target, row[0], rowBytes);
    }
    jpeg_finish_decompress(&read->info);
    read->width = static_cast<int>(read->info.output_width);
    read->height = static_cast<int>(read->info.output_height);
    return 1;
}

}  // namespace

JpegImage::JpegImage(const char* path) {
    JpegImage::load(path);
}

JpegImage::~JpegImage() {
    freePixels();
}

unsigned char* JpegImage::pixels() {
    return loaded ? buffer : nullptr;
}

int JpegImage::size(int* outWidth, int* outHeight) {
    if (!loaded) {
        return 0;
    }
    *outWidth = width;
    *outHeight = height;
    return 1;
}

ImageFormat JpegImage::format() {
    return loaded ? ImageFormat::Rgb : ImageFormat::None;
}

int JpegImage::setSize(int newWidth, int newHeight) {
    if (!loaded) {
        return 0;
    }
    width = newWidth;
    height = newHeight;
    return 1;
}

int JpegImage::setPixels(unsigned char* pixels) {
    if (!loaded) {
        return 0;
    }
    buffer = pixels;
    return 1;
}

int JpegImage::setAlphaMode(int) {
    return loaded;
}

int JpegImage::load(const char* path) {
    if (!path) {
        return 0;
    }
    freePixels();
    JpegRead read;
    read.file = std::fopen(path, "rb");
    if (!read.file) {
        reportLoadFailure(path, std::strerror(errno));
        return 0;
    }
    int ok = decode(&read);
    if (read.created) {
        jpeg_destroy_decompress(&read.info);
    }
    std::fclose(read.file);
    if (!ok) {
        std::free(read.pixels);
        reportLoadFailure(path, failureOf(read));
        return 0;
    }
    buffer = read.pixels;
    width = read.width;
    height = read.height;
    setName(path);
    loaded = 1;
    return 1;
}

void JpegImage::freePixels() {
    if (loaded) {
        std::free(buffer);
        buffer = nullptr;
        width = 0;
        height = 0;
        loaded = 0;
    }
}
