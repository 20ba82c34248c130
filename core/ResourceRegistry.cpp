/*
 * Counts uses per key through RegistryEntry objects stored as plain pointers in a NameMap. An
 * entry starts at one use: register, acquire once, and uses answers 2; two give-backs remove it.
 * Acquiring also retains the shared object, but giveBack does not release it.
 */
#include "core/ResourceRegistry.h"

ResourceRegistry::~ResourceRegistry() = default;

void ResourceRegistry::ensureExists() {
    if (!entries) {
        entries.reset(new NameMap());
    }
}

RefCounted* ResourceRegistry::acquireExisting(const char* key) {
    ensureExists();
    RegistryEntry* entry = static_cast<RegistryEntry*>(entries->find(key));
    if (!entry) {
        return nullptr;
    }
    entry->retain();
    entry->object->retain();
    return entry->object;
}

void ResourceRegistry::registerObject(const char* key, RefCounted* object) {
    if (!key || !object) {
        return;
    }
    ensureExists();
    entries->insert(key, new RegistryEntry(object));
}

void ResourceRegistry::giveBack(const char* key) {
    if (!entries || !key) {
        return;
    }
    RegistryEntry* entry = static_cast<RegistryEntry*>(entries->find(key));
    if (entry && entry->release() == 0) {
        // The release has already deleted the entry; erase compares names only and does not follow
        // the stale pointer.
        entries->erase(key);
    }
}

int ResourceRegistry::uses(const char* key) const {
    if (!entries) {
        return 0;
    }
    RegistryEntry* entry = static_cast<RegistryEntry*>(entries->find(key));
    return entry ? entry->referenceCount() : 0;
}

RefCounted* ResourceRegistry::objectFor(const char* key) const {
    if (!entries) {
        return nullptr;
    }
    RegistryEntry* entry = static_cast<RegistryEntry*>(entries->find(key));
    return entry ? entry->object : nullptr;
}
