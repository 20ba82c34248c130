#pragma once

#include <string_view>

// Reads a whole number written in plain decimal digits: no sign, no spaces, no
// base prefix, no exponent. Answers 1 and sets *value when every character is
// a digit and the number lies from 0 to max; 0 (and *value untouched)
// otherwise. Saved files hold their numbers this way, so a hand-edited
// "+5", " 5", "0x10" or "1e3" is never half-understood.
int parseWholeNumber(std::string_view digits, long long max, long long* value);
