#pragma once

#include <string>

struct ModuleSong;

// Writes the song as a FastTracker 2 module (version 0x0104, linear
// frequencies): one instrument per sample, no envelopes, 16-bit delta-coded
// sample data. A cut note becomes a key-off, which silences at once without
// an envelope. Answers 1 when the file was written.
int writeXm(const std::string& path, const ModuleSong& song);
