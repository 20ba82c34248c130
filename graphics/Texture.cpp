/*
 * Turns a subclass's pixels and a set of wrap, filter and size settings into a GL texture object.
 * The setters make no GL call: they store a value and raise settingsChanged, and textureId uploads
 * when that flag is up or no GL object exists yet. sampleNearest also goes through textureId, then
 * overrides the filters on the live object without touching the stored ones.
 */
#include "graphics/Texture.h"

#include <GL/gl.h>

#include <cstring>

#include "core/StringCopy.h"
#include "graphics/TightPixelRows_internal.h"

// Doubles p until it passes n or maxSize, then steps back once: for n = 300 and maxSize = 1024, p
// stops at 512 and the answer is 256; with maxSize = 200 it stops at 256 and the answer is 128.
// The 1 << 29 bound keeps the last doubling within an int.
int powerOfTwoEdge(int n, int maxSize) {
    if (n <= 0) {
        return 1;
    }
    int p = 1;
    while (p <= n && p <= maxSize && p <= (1 << 29)) {
        p *= 2;
    }
    return p > 1 ? p / 2 : 1;
}

namespace {

// Whether the current context takes texture edges that are not powers of two.
bool anyTextureSizeAllowed() {
    // The string starts with the major version and a dot. Without a current context glGetString
    // gives null, and the answer is then false.
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    if (version && version[0] >= '2' && version[0] <= '9' && version[1] == '.') {
        return true;
    }
    const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return extensions && std::strstr(extensions, "GL_ARB_texture_non_power_of_two") != nullptr;
}

int cappedEdge(int n, int cap) {
    return n < cap ? n : cap;
}

}  // namespace

// upload passes the answer both as the internal format and as the layout of the pixels, so it must
// match the bytes per texel that pixels() holds.
unsigned int glFormatFor(ImageFormat format) {
    switch (format) {
        case ImageFormat::Rgba:
            return GL_RGBA;
        case ImageFormat::Luminance:
            return GL_LUMINANCE;
        case ImageFormat::Rgb:
        case ImageFormat::None:
            break;
    }
    return GL_RGB;
}

Texture::Texture()
    : wrapS(GL_REPEAT), wrapT(GL_REPEAT), minFilter(GL_LINEAR), magFilter(GL_LINEAR) {
    setMaxSize(DefaultMaxTextureEdge);
    setRepeatS();
    setRepeatT();
    setLinearMinFilter();
    setLinearMagFilter();
}

Texture::~Texture() {
    deleteGLTexture();
    settingsChanged = 1;
}

void Texture::setMaxSize(int n) {
    maxEdge = n;
    settingsChanged = 1;
}

void Texture::setOwnSize() {
    ownSize = true;
    settingsChanged = 1;
}

void Texture::setRepeatS() {
    wrapS = GL_REPEAT;
    settingsChanged = 1;
}

void Texture::setRepeatT() {
    wrapT = GL_REPEAT;
    settingsChanged = 1;
}

void Texture::setClampS() {
    wrapS = GL_CLAMP_TO_EDGE;
    settingsChanged = 1;
}

void Texture::setClampT() {
    wrapT = GL_CLAMP_TO_EDGE;
    settingsChanged = 1;
}

void Texture::setLinearMinFilter() {
    minFilter = GL_LINEAR;
    settingsChanged = 1;
}

void Texture::setLinearMagFilter() {
    magFilter = GL_LINEAR;
    settingsChanged = 1;
}

int Texture::upload() {
    unsigned char* p = pixels();
    if (!p) {
        deleteGLTexture();
        return 0;
    }
    if (glTexture == 0) {
        GLuint id = 0;
        glGenTextures(1, &id);
        glTexture = id;
    }
    glBindTexture(GL_TEXTURE_2D, glTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, static_cast<GLint>(wrapS));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, static_cast<GLint>(wrapT));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, static_cast<GLint>(magFilter));
    // This method sets both filters to the stored ones, so any earlier nearest sampling is gone
    // from the GL object.
    nearestSampled = 0;

    int w = 0;
    int h = 0;
    size(&w, &h);
    GLenum glFormat = glFormatFor(format());
    // The implementation's limit too: a larger texture would not be made at all.
    GLint limit = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &limit);
    int cap = limit > 0 && limit < maxEdge ? static_cast<int>(limit) : maxEdge;
    bool keep = ownSize && anyTextureSizeAllowed();
    // Each edge is handled on its own: 1500 x 300 with a cap of 1024 becomes 1024 x 256, or 1024 x
    // 300 when keep is set.
    int w2 = keep ? cappedEdge(w, cap) : powerOfTwoEdge(w, cap);
    int h2 = keep ? cappedEdge(h, cap) : powerOfTwoEdge(h, cap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    if (w2 != w || h2 != h) {
        // The shared image keeps the rescaled pixels: later uploads and other
        // holders need not scale again.
        resize(w2, h2);
        // Pointer and size are read again after the rescale: glTexImage2D reads w2 x h2 texels
        // from p, so any other size must stop here.
        p = pixels();
        size(&w, &h);
        if (!p || w != w2 || h != h2) {
            deleteGLTexture();
            return 0;
        }
    }
    TightPixelRows tight;
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(glFormat), w2, h2, 0, glFormat,
                 GL_UNSIGNED_BYTE, p);
    return 1;
}

void Texture::sampleNearest(int nearest) {
    // Must come before the comparison, because an upload in here resets nearestSampled to 0.
    const unsigned int id = textureId();
    if (id == 0 || nearestSampled == nearest) {
        return;
    }
    glBindTexture(GL_TEXTURE_2D, id);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    nearest ? GL_NEAREST : static_cast<GLint>(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                    nearest ? GL_NEAREST : static_cast<GLint>(magFilter));
    nearestSampled = nearest;
}

unsigned int Texture::textureId() {
    if (glTexture == 0 || settingsChanged) {
        upload();
        // Cleared after a failed upload too; glTexture is then 0, so the next call tries again.
        settingsChanged = 0;
    }
    return glTexture;
}

void Texture::setName(const char* path) {
    textureName = copyString(path);
}

void Texture::setPicturePath(const char* path) {
    if (path == pictureName.get()) {
        return;
    }
    pictureName = copyString(path);
}

void Texture::deleteGLTexture() {
    if (glTexture != 0) {
        GLuint id = glTexture;
        glDeleteTextures(1, &id);
        glTexture = 0;
    }
}
