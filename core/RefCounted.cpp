/*
 * Counts references; the release that reaches zero deletes the object itself.
 */
#include "core/RefCounted.h"

int RefCounted::retain() {
    return ++refCount;
}

int RefCounted::release() {
    if (--refCount <= 0) {
        delete this;
        return 0;
    }
    return refCount;
}
