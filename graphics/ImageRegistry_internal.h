#pragma once

#include "core/ResourceRegistry.h"

// The process-wide registry of decoded images, keyed by the path each image
// loaded. Only images that loaded are registered. Use it through ImageLoader
// and Image::releaseShared.
ResourceRegistry& imageRegistry();
