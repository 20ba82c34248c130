#include "graphics/ImageRegistry_internal.h"

ResourceRegistry& imageRegistry() {
    // Never destroyed: objects given back during exit still find it, and what
    // it holds stays reachable.
    static ResourceRegistry* registry = new ResourceRegistry();
    return *registry;
}
