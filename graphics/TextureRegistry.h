#pragma once

#include <memory>

#include "core/ResourceRegistry.h"
#include "graphics/FileTexture.h"

// The process-wide registry of file textures, keyed by the path each was
// requested for (byte for byte; letter case matters).
ResourceRegistry& textureRegistry();

// The one FileTexture for path, made and loaded on the first request, with one
// use and one reference for the caller. Every path gives a texture, even one
// whose picture does not decode (it then has no GL object). Pass the full
// asset path. Needs a current GL context.
FileTexture* acquireTexture(const char* path);

// Gives back one registry use of texture's name, then releases one reference
// (destroying the texture with its last one). Also how holders that took a
// reference with retain give it back. Null does nothing.
void releaseTexture(Texture* texture);

// Gives its texture back with releaseTexture when it goes.
struct TextureRelease {
    void operator()(Texture* texture) const { releaseTexture(texture); }
};
// Holds one registry use and reference of a texture (acquireTexture,
// acquirePicture, or retain).
template <typename T>
using TextureHold = std::unique_ptr<T, TextureRelease>;
