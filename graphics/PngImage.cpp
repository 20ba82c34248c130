/*
 * Keeps one decoded PNG in memory and serves it through the Image interface. The loaded flag gates
 * every accessor: while it is 0 they answer null, None or 0 and change nothing.
 */
#include "graphics/PngImage_internal.h"

#include <cstdlib>

PngImage::PngImage(const char* path) {
    PngImage::load(path);
}

PngImage::~PngImage() {
    freePixels();
}

unsigned char* PngImage::pixels() {
    return loaded ? raster.pixels : nullptr;
}

int PngImage::size(int* width, int* height) {
    if (!loaded) {
        return 0;
    }
    *width = static_cast<int>(raster.width);
    *height = static_cast<int>(raster.height);
    return 1;
}

ImageFormat PngImage::format() {
    if (!loaded) {
        return ImageFormat::None;
    }
    return raster.alphaBits != 0 ? ImageFormat::Rgba : ImageFormat::Rgb;
}

int PngImage::setSize(int width, int height) {
    if (!loaded) {
        return 0;
    }
    raster.width = static_cast<uint32_t>(width);
    raster.height = static_cast<uint32_t>(height);
    return 1;
}

// Stores the pointer without freeing the buffer it replaces, so the caller frees that one, as
// resizeImage does. The new buffer must come from malloc, since freePixels ends it with std::free.
int PngImage::setPixels(unsigned char* pixels) {
    if (!loaded) {
        return 0;
    }
    raster.pixels = pixels;
    return 1;
}

int PngImage::setAlphaMode(int mode) {
    if (!loaded) {
        return 0;
    }
    if (mode == 1) {
        raster.alphaBits = 0;
    } else if (mode == 2) {
        raster.alphaBits = 8;
    }
    return 1;
}

int PngImage::load(const char* path) {
    // The old picture goes before the decode, so a failed load leaves the image empty.
    freePixels();
    PngRaster decoded;
    if (!readPngFile(path, &decoded)) {
        return 0;
    }
    raster = decoded;
    setName(path);
    loaded = 1;
    return 1;
}

void PngImage::freePixels() {
    if (loaded) {
        std::free(raster.pixels);
        raster = PngRaster();
        loaded = 0;
    }
}
