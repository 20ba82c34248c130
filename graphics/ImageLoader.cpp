/*
 * Turns a path into a shared image, handing the registry create() as the way to decode a path it
 * does not hold.
 */
#include "graphics/ImageLoader_internal.h"

#include "core/FileExtension.h"
#include "graphics/ImageRegistry_internal.h"
#include "graphics/JpegImage_internal.h"
#include "graphics/PngImage_internal.h"

ImageLoader::ImageLoader() {
    imageRegistry().ensureExists();
}

Image* ImageLoader::acquire(const char* path) {
    // Registered under the name it loaded; an empty image has none.
    return imageRegistry().findOrLoad<Image>(
        path, [this](const char* file) { return create(file); },
        [](Image* image) { return image->name(); });
}

Image* ImageLoader::create(const char* path) {
    // The picture loads itself while being made, so a non-null result may still be empty.
    if (hasExtension(path, ".png")) {
        return new PngImage(path);
    }
    if (hasExtension(path, ".jpg")) {
        return new JpegImage(path);
    }
    return nullptr;
}
