#include "graphics/ImageRegistry.h"

ResourceRegistry& imageRegistry() {
    static ResourceRegistry registry;
    return registry;
}
