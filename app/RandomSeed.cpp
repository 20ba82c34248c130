/*
 * Picks the seed for the C library's generator from an environment variable holding plain decimal
 * digits, or else from the clock. Both public functions go through one strict parser, which leaves
 * its output untouched on failure, so a fallback put there beforehand survives.
 */
#include "app/RandomSeed.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>

namespace {

constexpr const char* SeedVariable = "TRIMARBLE_SEED";

// Writes *seed only when text is a whole number that fits.
bool parseSeed(const char* text, unsigned* seed) {
    if (!text || *text == '\0') {
        return false;
    }
    unsigned long long value = 0;
    for (const char* c = text; *c; ++c) {
        if (*c < '0' || *c > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(*c - '0');
        // Checked after each digit, so value never grows past ten times the limit plus 9 and
        // cannot overflow the wider type; 4294967296 is refused at its last digit.
        if (value > std::numeric_limits<unsigned>::max()) {
            return false;
        }
    }
    *seed = static_cast<unsigned>(value);
    return true;
}

}  // namespace

unsigned chooseRandomSeed(const char* setting, unsigned fallback) {
    unsigned seed = fallback;
    return parseSeed(setting, &seed) ? seed : fallback;
}

unsigned seedRandomGenerator() {
    const char* setting = std::getenv(SeedVariable);
    unsigned seed = static_cast<unsigned>(std::time(nullptr));
    if (setting && !parseSeed(setting, &seed)) {
        std::fprintf(stderr,
                     "trimarble: %s=%s is not a whole number from 0 to %u; using the clock\n",
                     SeedVariable, setting, std::numeric_limits<unsigned>::max());
    }
    std::srand(seed);
    return seed;
}
