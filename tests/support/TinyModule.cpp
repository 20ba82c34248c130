#include "tests/support/TinyModule.h"

#include <cstdint>

// --- byte writer ---

namespace {

// Period of the square wave in sample frames; at C-4 with no tuning it plays
// near 261 Hz.
const int WaveFrames = 32;

class Bytes {
public:
    void u8(int v) { out.push_back(static_cast<char>(v & 0xFF)); }
    void u16(int v) {
        u8(v);
        u8(v >> 8);
    }
    void u32(uint32_t v) {
        u16(static_cast<int>(v & 0xFFFF));
        u16(static_cast<int>(v >> 16));
    }
    // text padded with zero bytes (or cut) to exactly size bytes
    void text(const char* s, size_t size) {
        std::string padded(s);
        padded.resize(size, '\0');
        out += padded;
    }
    void zeros(size_t count) { out.append(count, '\0'); }
    void patch32(size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) {
            out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
        }
    }
    size_t size() const { return out.size(); }
    std::string out;
};

int squareSample(int frame, int level) {
    return frame % WaveFrames < WaveFrames / 2 ? level : -level;
}

}  // namespace

float TinyModule::seconds() const {
    return static_cast<float>(rows) * static_cast<float>(speed) * 2.5f / static_cast<float>(tempo);
}

// --- FastTracker 2 ---

std::string TinyModule::xm() const {
    const int channels = 2;
    Bytes b;
    b.text("Extended Module: ", 17);
    b.text("tiny", 20);
    b.u8(0x1A);
    b.text("FastTracker v2.00", 20);
    b.u16(0x0104);
    b.u32(276);  // header size, counted from here
    b.u16(1);    // song length
    b.u16(0);    // restart position
    b.u16(channels);
    b.u16(1);  // patterns
    b.u16(1);  // instruments
    b.u16(1);  // linear frequencies
    b.u16(speed);
    b.u16(tempo);
    b.zeros(256);  // order table: pattern 0

    // Pattern: C-4 of instrument 1 on channel 0 of row 0, every other cell empty.
    const int cells = rows * channels;
    b.u32(9);
    b.u8(0);
    b.u16(rows);
    b.u16(3 + (cells - 1));
    b.u8(0x83);
    b.u8(49);
    b.u8(1);
    for (int i = 1; i < cells; ++i) {
        b.u8(0x80);
    }

    // Instrument with one sample; the header is always 263 bytes.
    size_t instrument = b.size();
    b.u32(263);
    b.text("square", 22);
    b.u8(0);
    b.u16(1);   // samples
    b.u32(40);  // sample header size
    b.zeros(263 - (b.size() - instrument));

    b.u32(WaveFrames);  // length in bytes (8-bit)
    b.u32(0);           // loop start
    b.u32(WaveFrames);  // loop length
    b.u8(64);           // volume
    b.u8(0);            // finetune
    b.u8(0x01);         // 8-bit, forward loop
    b.u8(128);          // centre
    b.u8(0);            // relative note
    b.u8(0);            // reserved: not compressed
    b.text("square", 22);

    // Sample data is stored as differences from the previous value.
    int previous = 0;
    for (int i = 0; i < WaveFrames; ++i) {
        int value = squareSample(i, level);
        b.u8(value - previous);
        previous = value;
    }
    return b.out;
}

// --- Impulse Tracker ---

std::string TinyModule::it() const {
    Bytes b;
    b.text("IMPM", 4);
    b.text("tiny", 26);
    b.u8(4);
    b.u8(16);
    b.u16(2);       // orders, with the final 255
    b.u16(0);       // instruments: sample mode
    b.u16(1);       // samples
    b.u16(1);       // patterns
    b.u16(0x0214);  // made with
    b.u16(0x0214);  // readable by
    b.u16(0x09);    // stereo, linear slides
    b.u16(0x0002);  // an edit-history word follows the tables
    b.u8(128);      // global volume
    b.u8(48);       // mixing volume
    b.u8(speed);
    b.u8(tempo);
    b.u8(128);  // separation
    b.u8(0);
    b.u16(0);  // message
    b.u32(0);
    b.u32(0);
    b.u8(32);  // channel 0 centred, the rest off
    for (int i = 1; i < 64; ++i) {
        b.u8(32 + 128);
    }
    for (int i = 0; i < 64; ++i) {
        b.u8(64);
    }
    b.u8(0);
    b.u8(255);
    size_t sampleOffsetAt = b.size();
    b.u32(0);
    size_t patternOffsetAt = b.size();
    b.u32(0);
    b.u16(0);  // edit history

    size_t sample = b.size();
    b.patch32(sampleOffsetAt, static_cast<uint32_t>(sample));
    b.text("IMPS", 4);
    b.zeros(12);
    b.u8(0);
    b.u8(64);    // sample global volume
    b.u8(0x11);  // data present, looped, 8-bit
    b.u8(64);    // volume
    b.text("square", 26);
    b.u8(0x01);  // signed
    b.u8(0x20);
    b.u32(WaveFrames);
    b.u32(0);
    b.u32(WaveFrames);
    b.u32(8363);  // C-5 speed
    b.u32(0);
    b.u32(0);
    size_t dataOffsetAt = b.size();
    b.u32(0);
    b.zeros(4);

    size_t pattern = b.size();
    b.patch32(patternOffsetAt, static_cast<uint32_t>(pattern));
    // Row 0: channel 0 plays C-5 of sample 1; every row ends with 0.
    b.u16(5 + (rows - 1));
    b.u16(rows);
    b.zeros(4);
    b.u8(0x81);
    b.u8(0x03);
    b.u8(60);
    b.u8(1);
    b.u8(0);
    for (int i = 1; i < rows; ++i) {
        b.u8(0);
    }

    b.patch32(dataOffsetAt, static_cast<uint32_t>(b.size()));
    for (int i = 0; i < WaveFrames; ++i) {
        b.u8(squareSample(i, level));
    }
    return b.out;
}
