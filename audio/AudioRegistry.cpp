#include "audio/AudioRegistry.h"

#include "audio/Music_internal.h"
#include "audio/SoundEffect_internal.h"

ResourceRegistry& audioRegistry() {
    // Kept until the process ends, like every registry: it is never destroyed,
    // so players given back during exit still find it.
    static ResourceRegistry* registry = new ResourceRegistry();
    return *registry;
}

AudioResource* createResource(const char* path) {
    if (isSoundFile(path)) {
        return new SoundEffect(path);
    }
    if (isMusicFile(path)) {
        return new Music(path);
    }
    return nullptr;
}

AudioResource* acquireResource(const char* path) {
    // A resource that failed to load has no name and stays unshared.
    return audioRegistry().findOrLoad<AudioResource>(
        path, createResource, [](AudioResource* resource) { return resource->getName(); });
}

int createPlayerFor(const char* path, int kind, Player** out) {
    AudioResource* resource = acquireResource(path);
    if (!resource) {
        return 0;
    }
    int result = resource->createPlayer(kind, out);
    resource->releaseShared();
    return result;
}
