/*
 * Keeps one use of a shared decoded image and answers pixel, size and format queries from it.
 * Loading swaps that use for another path's, records the picture's dimensions and uploads;
 * destruction gives the use back.
 */
#include "graphics/FileTexture.h"

#include "graphics/ImageLoader_internal.h"
#include "graphics/ResizeImage_internal.h"

FileTexture::FileTexture(const char* path) {
    setName(path);
    // The result is dropped here, so a failed load shows only as imageSize() returning 0.
    FileTexture::load(path);
}

FileTexture::~FileTexture() {
    giveBackImage();
}

unsigned char* FileTexture::pixels() {
    return sharedImage ? sharedImage->pixels() : nullptr;
}

int FileTexture::size(int* width, int* height) {
    return sharedImage ? sharedImage->size(width, height) : 0;
}

int FileTexture::imageSize(int* width, int* height) {
    // Read from the texture's own copy, which resize() does not touch, whereas size() asks the
    // image.
    if (imageWidth <= 0 || imageHeight <= 0) {
        return 0;
    }
    *width = imageWidth;
    *height = imageHeight;
    return 1;
}

ImageFormat FileTexture::format() {
    if (!sharedImage) {
        return ImageFormat::None;
    }
    ImageFormat f = sharedImage->format();
    if (f == ImageFormat::Rgb || f == ImageFormat::Rgba || f == ImageFormat::Luminance) {
        return f;
    }
    return ImageFormat::None;
}

int FileTexture::resize(int width, int height) {
    return sharedImage ? resizeImage(sharedImage, width, height) : 0;
}

int FileTexture::load(const char* path) {
    ImageLoader loader;
    giveBackImage();
    sharedImage = loader.acquire(path);
    if (!sharedImage) {
        return 0;
    }
    setName(path);
    // An image that did not decode has no size: the texture keeps none either.
    if (!sharedImage->size(&imageWidth, &imageHeight)) {
        imageWidth = 0;
        imageHeight = 0;
    }
    upload();
    return imageWidth > 0 ? 1 : 0;
}

void FileTexture::giveBackImage() {
    ImageLoader loader;
    // Clearing the pointer lets load() and the destructor both call this without giving back one
    // use twice.
    if (sharedImage) {
        sharedImage->releaseShared();
        sharedImage = nullptr;
    }
    imageWidth = 0;
    imageHeight = 0;
}
