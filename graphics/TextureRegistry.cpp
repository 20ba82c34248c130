#include "graphics/TextureRegistry.h"

ResourceRegistry& textureRegistry() {
    // Never destroyed: objects given back during exit still find it, and what
    // it holds stays reachable.
    static ResourceRegistry* registry = new ResourceRegistry();
    return *registry;
}

FileTexture* acquireTexture(const char* path) {
    ResourceRegistry& registry = textureRegistry();
    if (RefCounted* shared = registry.acquireExisting(path)) {
        return static_cast<FileTexture*>(shared);
    }
    FileTexture* texture = new FileTexture(path);
    registry.registerObject(path, texture);
    return texture;
}

void releaseTexture(Texture* texture) {
    if (!texture) {
        return;
    }
    textureRegistry().giveBack(texture->name());
    texture->release();
}
