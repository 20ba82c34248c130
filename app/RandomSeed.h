#pragma once

// The seed of the program's random generator. TRIMARBLE_SEED, when it holds a
// whole number from 0 to 4294967295, replaces the clock, so a test or a bug
// report can play the same pairs again.

// The seed that setting names, or fallback when setting is null or not such a
// number (signs, spaces, fractions and overflow all count as "not").
unsigned chooseRandomSeed(const char* setting, unsigned fallback);

// Seeds the C library's generator from TRIMARBLE_SEED or else the clock and
// returns the seed used. A setting that is not a seed is reported on stderr.
unsigned seedRandomGenerator();
