#include "graphics/DisplayGamma_internal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

double currentGamma = 2.2;

}  // namespace

double displayGamma() {
    return currentGamma;
}

void updateDisplayGamma() {
    const char* text = std::getenv("VIEWING_GAMMA");
    if (!text) {
        return;
    }
    double viewing = 0.0;
    if (std::sscanf(text, "%lf", &viewing) != 1) {
        return;
    }
    // Zero, negative, infinite or NaN gammas would make the decoder's tables
    // meaningless; keep the gamma we have.
    if (!std::isfinite(viewing) || viewing <= 0.0) {
        return;
    }
    double corrected = 2.2 / viewing;
    if (std::isfinite(corrected)) {
        currentGamma = corrected;
    }
}
