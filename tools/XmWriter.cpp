/*
 * Lays out a song as module bytes in the order a player reads them: header with order table, then
 * patterns, then instruments, each followed by its sample data. Blocks state their own sizes and a
 * reader steps by those, so a field added or removed must be matched in the size values.
 * Everything is gathered in memory and saved at the end.
 */
#include "tools/XmWriter.h"

#include <algorithm>
#include <cmath>

#include "tools/ByteWriter.h"
#include "tools/ModuleSong.h"

namespace {

constexpr int KeyOff = 97;
constexpr uint32_t InstrumentHeaderSize = 263;
constexpr uint32_t SampleHeaderSize = 40;

// FastTracker's C-4 (note 49) stands for middle C.
int xmNote(int midiNote) {
    // The two special values are tested before the clamp, which would turn them into notes. Middle
    // C, 60, becomes 49; the clamp keeps real notes clear of 0 (no note) and 97 (key-off).
    if (midiNote == NoteCut) {
        return KeyOff;
    }
    if (midiNote == NoNote) {
        return 0;
    }
    return std::clamp(midiNote - 11, 1, 96);
}

void writeHeader(ByteWriter& out, const ModuleSong& song) {
    out.text("Extended Module: ", 17);
    out.text(song.name, 20);
    out.u8(0x1A);
    out.text("FastTracker v2.00", 20);
    out.u16(0x0104);
    // Counted from this field itself: 4 + 8 * 2 + 256 bytes.
    out.u32(276);
    out.u16(static_cast<uint32_t>(song.order.size()));
    out.u16(0);  // restart at the first order
    out.u16(static_cast<uint32_t>(song.channels));
    out.u16(static_cast<uint32_t>(song.patterns.size()));
    out.u16(static_cast<uint32_t>(song.samples.size()));
    out.u16(1);  // linear frequency table
    out.u16(static_cast<uint32_t>(song.speed));
    out.u16(static_cast<uint32_t>(song.tempo));
    for (size_t i = 0; i < 256; ++i) {
        out.u8(i < song.order.size() ? static_cast<uint32_t>(song.order[i]) : 0);
    }
}

// A mask byte tells which fields follow, so an empty cell is the single byte 0x80. Note 60, sample
// 2, volume 40 gives 0x87, 49, 2 and 0x10 + 40 = 56. A negative volume is left out, while 0 is
// written as 0x10.
void writeCell(ByteWriter& data, const ModuleCell& cell) {
    int note = xmNote(cell.note);
    uint32_t mask = 0x80;
    if (note) {
        mask |= 0x01;
    }
    if (cell.sample > 0 && note != KeyOff) {
        mask |= 0x02;
    }
    if (cell.volume >= 0) {
        mask |= 0x04;
    }
    data.u8(mask);
    if (mask & 0x01) {
        data.u8(static_cast<uint32_t>(note));
    }
    if (mask & 0x02) {
        data.u8(static_cast<uint32_t>(cell.sample));
    }
    if (mask & 0x04) {
        data.u8(0x10 + static_cast<uint32_t>(std::clamp(cell.volume, 0, 64)));
    }
}

void writePattern(ByteWriter& out, const ModulePattern& pattern, int channels) {
    // The packed size stands before the cells, so they are gathered first. It is a 16-bit field:
    // 64 rows of 8 channels at up to 4 bytes need 2048.
    ByteWriter data;
    for (int row = 0; row < pattern.rows; ++row) {
        for (int channel = 0; channel < channels; ++channel) {
            writeCell(data, pattern.at(row, channel));
        }
    }
    out.u32(9);
    out.u8(0);
    out.u16(static_cast<uint32_t>(pattern.rows));
    out.u16(static_cast<uint32_t>(data.size()));
    out.append(data.data());
}

// Relative note and finetune that make note 49 play at the sample's
// middle-C rate.
void pitchFields(double middleCRate, int* relativeNote, int* finetune) {
    // 8363 Hz is the rate at which note 49 plays unshifted. A rate of 16744 lies 12.019 semitones
    // above: relative note 12, finetune 2. As floor rounds down, the finetune is not negative:
    // 8000 gives -1 and 30.
    double semitones = 12.0 * std::log2(middleCRate / 8363.0);
    int whole = static_cast<int>(std::floor(semitones));
    int fine = static_cast<int>(std::lround((semitones - whole) * 128.0));
    // A fraction such as 0.998 rounds to 128, too large for a signed byte, so it carries into the
    // next semitone.
    if (fine >= 128) {
        whole += 1;
        fine -= 128;
    }
    *relativeNote = whole;
    *finetune = fine > 127 ? 127 : fine;
}

void writeInstrument(ByteWriter& out, const ModuleSample& sample) {
    size_t start = out.size();
    out.u32(InstrumentHeaderSize);
    out.text(sample.name, 22);
    out.u8(0);
    out.u16(1);  // one sample
    out.u32(SampleHeaderSize);
    out.zeros(96);       // every note plays sample 0
    out.zeros(48 + 48);  // no envelopes
    out.zeros(8);        // envelope point counts, sustain and loop points
    out.zeros(2);        // envelope flags: off
    out.zeros(4);        // no auto-vibrato
    out.u16(0x100);      // fadeout
    out.zeros(InstrumentHeaderSize - (out.size() - start));

    const uint32_t frames = static_cast<uint32_t>(sample.frames.size());
    const bool looped = sample.loopLength > 0;
    int relativeNote = 0, finetune = 0;
    pitchFields(sample.middleCRate, &relativeNote, &finetune);
    out.u32(frames * 2);
    out.u32(looped ? sample.loopStart * 2 : 0);
    out.u32(looped ? sample.loopLength * 2 : 0);
    out.u8(static_cast<uint32_t>(std::clamp(sample.volume, 0, 64)));
    out.u8(static_cast<uint32_t>(static_cast<uint8_t>(static_cast<int8_t>(finetune))));
    out.u8(looped ? 0x11 : 0x10);  // 16-bit, forward loop or none
    out.u8(static_cast<uint32_t>(std::clamp(sample.pan, 0, 255)));
    out.u8(static_cast<uint32_t>(static_cast<uint8_t>(static_cast<int8_t>(relativeNote))));
    out.u8(0);
    out.text(sample.name, 22);

    int16_t previous = 0;
    for (int16_t value : sample.frames) {
        // The difference wraps at 16 bits, and the reader's sum wraps back: 30000 to -30000 is
        // stored as 5536.
        uint16_t delta =
            static_cast<uint16_t>(static_cast<uint16_t>(value) - static_cast<uint16_t>(previous));
        out.u16(delta);
        previous = value;
    }
}

}  // namespace

int writeXm(const std::string& path, const ModuleSong& song) {
    ByteWriter out;
    writeHeader(out, song);
    for (const ModulePattern& pattern : song.patterns) {
        writePattern(out, pattern, song.channels);
    }
    for (const ModuleSample& sample : song.samples) {
        writeInstrument(out, sample);
    }
    return out.save(path);
}
