#pragma once

#include <memory>

#include "core/RefCounted.h"

// A map from names to plain pointers: an unbalanced binary search tree ordered
// by strcmp. It neither retains nor frees its values. A key inserted twice gets
// a second node below the first; find answers the first until it is erased.
class NameMap : public RefCounted {
public:
    NameMap();
    ~NameMap() override;
    NameMap(const NameMap&) = delete;
    NameMap& operator=(const NameMap&) = delete;

    // The value of the first node with key, or null (also for a null key).
    void* find(const char* key) const;
    // Adds a node (no duplicate check); a null key does nothing.
    void insert(const char* key, void* value);
    // Removes the first node with key and answers its value, or null.
    void* erase(const char* key);

    // Tree shape, for tests and diagnostics: the key at the root, and the keys
    // below a given key (null where there is none).
    const char* rootKey() const;
    const char* lowerKey(const char* key) const;
    const char* higherKey(const char* key) const;

private:
    struct Entry;
    Entry* findEntry(const char* key, Entry** parent) const;

    std::unique_ptr<Entry> root;
};
