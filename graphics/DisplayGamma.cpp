#include "graphics/DisplayGamma_internal.h"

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
    // Outside the range the display gamma 2.2 / g stops making sense to
    // libpng: a tiny one is refused, so every picture fails, and one of 128 or
    // more is read as fixed point, so far-apart settings give the same dark
    // picture. NaN fails both comparisons. Keep the gamma we have.
    if (!(viewing >= MinViewingGamma && viewing <= MaxViewingGamma)) {
        return;
    }
    currentGamma = 2.2 / viewing;
}
