#pragma once

#include "core/RefCounted.h"
#include "graphics/Image.h"

// Hands out decoded images shared by path. Has no state of its own: make one on
// the stack where it is needed; making one makes sure the image registry exists.
class ImageLoader : public RefCounted {
public:
    ImageLoader();

    // The shared image for path, with one use and one reference for the
    // caller (give both back with releaseShared), or null when the path has
    // no picture extension. An image that failed to load is handed out
    // unshared, so a later request tries the file again.
    Image* acquire(const char* path);
    // A new image decoded from path, chosen by extension (".png", ".jpg", in
    // any letter case), loaded or empty; null for any other extension.
    Image* create(const char* path);
};
