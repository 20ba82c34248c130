#pragma once

#include <string>

// Writes the sound effects (.wav) and the three tunes (.xm, .it) into
// soundDir. Answers 1 when all were written.
int writeSounds(const std::string& soundDir);
