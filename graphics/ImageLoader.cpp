#include "graphics/ImageLoader.h"

#include "core/FileExtension.h"
#include "graphics/ImageRegistry.h"
#include "graphics/JpegImage.h"
#include "graphics/PngImage.h"

ImageLoader::ImageLoader() {
    imageRegistry().ensureExists();
}

Image* ImageLoader::acquire(const char* path) {
    ResourceRegistry& registry = imageRegistry();
    if (RefCounted* shared = registry.acquireExisting(path)) {
        return static_cast<Image*>(shared);
    }
    Image* image = create(path);
    if (image) {
        // Registered under the name it loaded; an empty image has none.
        registry.registerObject(image->name(), image);
    }
    return image;
}

Image* ImageLoader::create(const char* path) {
    if (hasExtension(path, ".png")) {
        return new PngImage(path);
    }
    if (hasExtension(path, ".jpg")) {
        return new JpegImage(path);
    }
    return nullptr;
}
