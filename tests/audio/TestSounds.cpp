/*
 * Builds a PCM .wav file in memory, header first and then the samples, with every number stored
 * low byte first.
 */
#include "tests/audio/TestSounds.h"

#include <cstdint>

namespace {

// Negative values come out in two's complement: -1000 is stored as 18 FC.
void put16(std::string& out, int v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void put32(std::string& out, uint32_t v) {
    put16(out, static_cast<int>(v & 0xFFFF));
    put16(out, static_cast<int>(v >> 16));
}

}  // namespace

std::string squareWav(int frames, int level, int period) {
    const uint32_t dataBytes = static_cast<uint32_t>(frames) * 2;
    std::string out = "RIFF";
    // The size leaves out the first 8 bytes: 4 + 24 + 8 of header remain, plus the data.
    put32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, 22050);
    put32(out, 22050 * 2);  // bytes per second
    put16(out, 2);          // bytes per frame
    put16(out, 16);
    out += "data";
    put32(out, dataBytes);
    for (int i = 0; i < frames; ++i) {
        put16(out, i % period < period / 2 ? level : -level);
    }
    return out;
}
