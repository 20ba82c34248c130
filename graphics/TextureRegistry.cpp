#include "graphics/TextureRegistry.h"

ResourceRegistry& textureRegistry() {
    // Never destroyed: objects given back during exit still find it, and what
    // it holds stays reachable.
    static ResourceRegistry* registry = new ResourceRegistry();
    return *registry;
}

FileTexture* acquireTexture(const char* path) {
    // Every texture is shared under the path it was asked for, decoded or not.
    return textureRegistry().findOrLoad<FileTexture>(
        path, [](const char* file) { return new FileTexture(file); },
        [path](FileTexture*) { return path; });
}

void releaseTexture(Texture* texture) {
    if (!texture) {
        return;
    }
    textureRegistry().giveBack(texture->name());
    texture->release();
}
