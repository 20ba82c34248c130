#include "graphics/PictureScale.h"

#include <cstring>

#include "core/LoadReport.h"
#include "graphics/FileTexture.h"
#include "graphics/TextureRegistry.h"

namespace {

int currentScale = 1;
PictureScaleFollower* firstFollower = nullptr;

// Long enough for any path the game builds; a longer one keeps scale 1.
constexpr int PathRoom = 4096;

}  // namespace

void setPictureScale(int scale) {
    if (scale < 1) {
        scale = 1;
    } else if (scale > LargestPictureScale) {
        scale = LargestPictureScale;
    }
    if (scale == currentScale) {
        return;
    }
    currentScale = scale;
    // Switching loads and frees textures but makes or ends no follower.
    for (PictureScaleFollower* f = firstFollower; f; f = f->next) {
        f->followPictureScale(scale);
    }
}

int currentPictureScale() {
    return currentScale;
}

int scaledPicturePath(const char* picture, int scale, char* out, int size) {
    if (!picture || size <= 0) {
        return 0;
    }
    size_t length = std::strlen(picture);
    if (scale <= 1) {
        if (length + 1 > static_cast<size_t>(size)) {
            return 0;
        }
        std::memcpy(out, picture, length + 1);
        return 1;
    }
    const char* slash = std::strrchr(picture, '/');
    size_t folder = slash ? static_cast<size_t>(slash - picture) + 1 : 0;
    char set[8] = {static_cast<char>('0' + scale % 10), 'x', '/', 0};
    if (scale > 9 || length + 3 + 1 > static_cast<size_t>(size)) {
        return 0;
    }
    std::memcpy(out, picture, folder);
    std::memcpy(out + folder, set, 3);
    std::memcpy(out + folder + 3, picture + folder, length - folder + 1);
    return 1;
}

namespace {

// Three times a power of two is none: a picture of the sets keeps its own
// size where OpenGL allows. The first upload, made as the file loaded, has
// rounded it down already, so it is decoded and uploaded again.
void keepOwnSize(FileTexture* texture, const char* path, int width, int height) {
    texture->setOwnSize();
    int w = 0;
    int h = 0;
    if (texture->size(&w, &h) && (w != width || h != height)) {
        texture->load(path);
    }
}

}  // namespace

FileTexture* acquirePicture(const char* picture, int scale, int* setScale) {
    char path[PathRoom];
    FileTexture* texture = nullptr;
    int taken = 1;
    // A set without the file is no fault, so it is not reported: look first.
    if (scale > 1 && scaledPicturePath(picture, scale, path, PathRoom) &&
        !openFailureReason(path)) {
        texture = acquireTexture(path);
        int w = 0;
        int h = 0;
        if (texture->imageSize(&w, &h)) {
            taken = scale;
            keepOwnSize(texture, path, w, h);
        } else {
            releaseTexture(texture);
            texture = nullptr;
        }
    }
    if (!texture) {
        texture = acquireTexture(picture);
    }
    texture->setPicturePath(picture);
    if (setScale) {
        *setScale = taken;
    }
    return texture;
}

PictureScaleFollower::PictureScaleFollower() {
    next = firstFollower;
    if (firstFollower) {
        firstFollower->previous = this;
    }
    firstFollower = this;
}

PictureScaleFollower::~PictureScaleFollower() {
    if (previous) {
        previous->next = next;
    } else {
        firstFollower = next;
    }
    if (next) {
        next->previous = previous;
    }
}
