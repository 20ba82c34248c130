/*
 * Keeps names in an unbalanced binary tree whose nodes own their key and their two subtrees. Equal
 * keys go to the lower side, so a node's lower subtree holds keys up to and including its own and
 * the higher subtree only greater ones; lookup, insertion and removal rely on that order. Lookups
 * share findEntry, while insert and erase relink the owning pointers directly.
 */
#include "core/NameMap.h"

#include <cstring>
#include <new>
#include <utility>

#include "core/StringCopy.h"

struct NameMap::Entry {
    std::unique_ptr<char[]> key;
    std::unique_ptr<Entry> lower;
    std::unique_ptr<Entry> higher;
    void* value;
};

NameMap::NameMap() = default;
// Defined here because destroying root needs the complete Entry.
NameMap::~NameMap() = default;

NameMap::Entry* NameMap::findEntry(const char* key, Entry** parent) const {
    Entry* previous = nullptr;
    Entry* entry = key ? root.get() : nullptr;
    while (entry) {
        int cmp = std::strcmp(entry->key.get(), key);
        if (cmp == 0) {
            break;
        }
        previous = entry;
        entry = cmp > 0 ? entry->lower.get() : entry->higher.get();
    }
    // Null when the match is the root; after a miss, the last node visited.
    if (parent) {
        *parent = previous;
    }
    return entry;
}

void* NameMap::find(const char* key) const {
    Entry* entry = findEntry(key, nullptr);
    return entry ? entry->value : nullptr;
}

void NameMap::insert(const char* key, void* value) {
    if (!key) {
        return;
    }
    std::unique_ptr<Entry> entry(new (std::nothrow) Entry{nullptr, nullptr, nullptr, value});
    if (!entry) {
        return;
    }
    entry->key = copyString(key);

    // link points at the owning pointer itself, so an empty tree and a free branch are filled the
    // same way.
    std::unique_ptr<Entry>* link = &root;
    while (*link) {
        link = std::strcmp((*link)->key.get(), key) >= 0 ? &(*link)->lower : &(*link)->higher;
    }
    *link = std::move(entry);
}

void* NameMap::erase(const char* key) {
    Entry* parent = nullptr;
    Entry* entry = findEntry(key, &parent);
    if (!entry) {
        return nullptr;
    }
    std::unique_ptr<Entry>* link = &root;
    if (parent) {
        link = parent->lower.get() == entry ? &parent->lower : &parent->higher;
    }
    std::unique_ptr<Entry> removed = std::move(*link);

    // Keys on the higher side exceed those on the lower one, so the joined tree keeps its order. A
    // duplicate of the erased key sits on the lower side and is found next.
    if (removed->lower) {
        // The higher subtree hangs below the highest key of the lower one.
        Entry* highest = removed->lower.get();
        while (highest->higher) {
            highest = highest->higher.get();
        }
        highest->higher = std::move(removed->higher);
        *link = std::move(removed->lower);
    } else {
        *link = std::move(removed->higher);
    }
    return removed->value;
}

const char* NameMap::rootKey() const {
    return root ? root->key.get() : nullptr;
}

const char* NameMap::lowerKey(const char* key) const {
    Entry* entry = findEntry(key, nullptr);
    return entry && entry->lower ? entry->lower->key.get() : nullptr;
}

const char* NameMap::higherKey(const char* key) const {
    Entry* entry = findEntry(key, nullptr);
    return entry && entry->higher ? entry->higher->key.get() : nullptr;
}
