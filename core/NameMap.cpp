#include "core/NameMap.h"

#include <cstring>
#include <new>

#include "core/StringCopy.h"

struct NameMap::Entry {
    char* key;
    Entry* lower;
    Entry* higher;
    void* value;
};

NameMap::~NameMap() {
    destroy(root);
}

void NameMap::destroy(Entry* entry) {
    if (!entry) {
        return;
    }
    destroy(entry->lower);
    destroy(entry->higher);
    delete[] entry->key;
    delete entry;
}

NameMap::Entry* NameMap::findEntry(const char* key, Entry** parent) const {
    Entry* previous = nullptr;
    Entry* entry = key ? root : nullptr;
    while (entry) {
        int cmp = std::strcmp(entry->key, key);
        if (cmp == 0) {
            break;
        }
        previous = entry;
        entry = cmp > 0 ? entry->lower : entry->higher;
    }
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
    Entry* entry = new (std::nothrow) Entry{nullptr, nullptr, nullptr, value};
    if (!entry) {
        return;
    }
    entry->key = copyString(key);

    Entry** link = &root;
    while (*link) {
        link = std::strcmp((*link)->key, key) >= 0 ? &(*link)->lower : &(*link)->higher;
    }
    *link = entry;
}

void* NameMap::erase(const char* key) {
    Entry* parent = nullptr;
    Entry* entry = findEntry(key, &parent);
    if (!entry) {
        return nullptr;
    }
    void* value = entry->value;

    Entry* replacement;
    if (entry->lower) {
        // The higher subtree hangs below the highest key of the lower one.
        Entry* highest = entry->lower;
        while (highest->higher) {
            highest = highest->higher;
        }
        highest->higher = entry->higher;
        replacement = entry->lower;
    } else {
        replacement = entry->higher;
    }

    if (!parent) {
        root = replacement;
    } else if (parent->lower == entry) {
        parent->lower = replacement;
    } else {
        parent->higher = replacement;
    }
    delete[] entry->key;
    delete entry;
    return value;
}

const char* NameMap::rootKey() const {
    return root ? root->key : nullptr;
}

const char* NameMap::lowerKey(const char* key) const {
    Entry* entry = findEntry(key, nullptr);
    return entry && entry->lower ? entry->lower->key : nullptr;
}

const char* NameMap::higherKey(const char* key) const {
    Entry* entry = findEntry(key, nullptr);
    return entry && entry->higher ? entry->higher->key : nullptr;
}
