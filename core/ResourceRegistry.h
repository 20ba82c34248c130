#pragma once

#include "core/NameMap.h"
#include "core/RefCounted.h"

// One counted use of a shared object. The entry's own reference count is the
// number of outstanding uses; it holds no reference to the object.
class RegistryEntry : public RefCounted {
public:
    explicit RegistryEntry(RefCounted* object) : object(object) {}

    RefCounted* object;
};

// Shares loaded objects by file path while they are in use. The registry
// never keeps an object alive: every acquisition is a reference the holder
// gives back, and the last give-back of a path removes its entry.
//
// The registries themselves (textures, images, audio) are process-wide
// instances built on this mechanism; each supplies its own maker.
class ResourceRegistry {
public:
    ResourceRegistry() = default;
    // Frees the map; the program's own registries are never destroyed.
    ~ResourceRegistry();
    ResourceRegistry(const ResourceRegistry&) = delete;
    ResourceRegistry& operator=(const ResourceRegistry&) = delete;

    // The object registered under key with one more use and one more
    // reference, or null when there is none (or key is null).
    RefCounted* acquireExisting(const char* key);
    // Registers a newly made object under key with one use; takes no
    // reference. A null key registers nothing.
    void registerObject(const char* key, RefCounted* object);
    // Gives back one use of key; the entry goes with its last use. An unknown
    // or null key does nothing. The caller then releases its reference.
    void giveBack(const char* key);

    // The object shared under path, with one more use and one more reference;
    // else a new one from load(path), registered under keyOf(object) with
    // one use (an object whose key is null stays unshared, as one that failed
    // to load does), the caller holding its one reference. Null when there is
    // none shared and load gives null.
    template <typename T, typename Load, typename KeyOf>
    T* findOrLoad(const char* path, Load load, KeyOf keyOf);

    // Outstanding uses of key, 0 when it is not registered.
    int uses(const char* key) const;
    // The object registered under key, or null; counts nothing.
    RefCounted* objectFor(const char* key) const;
    // Whether the map was ever made (registries are made on first need).
    bool exists() const { return entries.get() != nullptr; }
    // Makes the map if it does not exist yet.
    void ensureExists();

private:
    // Made on first need and kept until the process ends.
    Ref<NameMap> entries;
};

template <typename T, typename Load, typename KeyOf>
T* ResourceRegistry::findOrLoad(const char* path, Load load, KeyOf keyOf) {
    if (RefCounted* shared = acquireExisting(path)) {
        return static_cast<T*>(shared);
    }
    T* object = load(path);
    if (object) {
        registerObject(keyOf(object), object);
    }
    return object;
}
