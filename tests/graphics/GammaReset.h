#pragma once

#include <cstdlib>

#include "graphics/DisplayGamma_internal.h"

// Puts the display gamma back to its start value (2.2) and leaves
// VIEWING_GAMMA unset, so a test does not depend on what ran before it in the
// same process.
inline void resetDisplayGamma() {
    setenv("VIEWING_GAMMA", "1", 1);
    updateDisplayGamma();
    unsetenv("VIEWING_GAMMA");
}
