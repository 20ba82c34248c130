#pragma once

#include <string>

// A .wav file's bytes: mono, signed 16-bit, 22050 Hz, frames long, a square
// wave between +level and -level with the given period in frames. Every
// sample is non-zero, so each frame of it that is mixed can be counted.
std::string squareWav(int frames, int level, int period = 64);
