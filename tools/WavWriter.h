#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Writes a mono 16-bit PCM RIFF WAVE file. Answers 1 when it was written.
int writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate);
