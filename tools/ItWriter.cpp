/*
 * Turns a ModuleSong into the bytes of an Impulse Tracker file and saves them. writeIt packs the
 * patterns first, because their sizes decide where later blocks start, then works out each block's
 * offset, then writes the blocks in that same order. The two size constants must match what
 * writeHeader and writeSampleHeader emit. The size check at the end ties the planned layout to the
 * written one.
 */
#include "tools/ItWriter.h"

#include <algorithm>
#include <cmath>

#include "tools/ByteWriter.h"
#include "tools/ModuleSong.h"

namespace {

constexpr int ItNoteCut = 254;
constexpr uint32_t HeaderSize = 192;
constexpr uint32_t SampleHeaderSize = 80;

// The song's numbering already matches the file's, so 60 passes through unchanged. Notes above 119
// become 119, which keeps them clear of the cut value 254.
int itNote(int midiNote) {
    if (midiNote == NoteCut) {
        return ItNoteCut;
    }
    return std::clamp(midiNote, 0, 119);  // 60 = C-5 = middle C
}

void writeHeader(ByteWriter& out, const ModuleSong& song) {
    out.text("IMPM", 4);
    out.text(song.name, 26);
    out.u8(4);   // rows a beat
    out.u8(16);  // rows a bar
    out.u16(static_cast<uint32_t>(song.order.size() + 1));
    out.u16(0);  // no instruments: sample mode
    out.u16(static_cast<uint32_t>(song.samples.size()));
    out.u16(static_cast<uint32_t>(song.patterns.size()));
    out.u16(0x0214);
    out.u16(0x0214);
    out.u16(0x09);    // stereo, linear slides
    out.u16(0x0002);  // an (empty) edit history word follows the tables
    out.u8(128);      // global volume
    out.u8(48);       // mixing volume
    out.u8(static_cast<uint32_t>(song.speed));
    out.u8(static_cast<uint32_t>(song.tempo));
    out.u8(128);  // stereo separation
    out.u8(0);
    out.u16(0);
    out.u32(0);
    out.u32(0);
    // All 64 channel entries are written whatever the song uses, which keeps the header at 192
    // bytes. 32 is centre panning, and adding 128 switches an unused channel off.
    for (int channel = 0; channel < 64; ++channel) {
        out.u8(channel < song.channels ? 32 : 32 + 128);
    }
    for (int channel = 0; channel < 64; ++channel) {
        out.u8(64);
    }
}

// Packs the cells row by row, skipping those with nothing to say. A cell on channel 0 with note
// 60, sample 1 and volume -1 becomes 0x81, 0x03, 60, 1. The channel count must not exceed the
// pattern's own, since at() does not check its indices.
std::vector<uint8_t> packPattern(const ModulePattern& pattern, int channels) {
    ByteWriter data;
    for (int row = 0; row < pattern.rows; ++row) {
        for (int channel = 0; channel < channels; ++channel) {
            const ModuleCell& cell = pattern.at(row, channel);
            uint32_t mask = 0;
            if (cell.note != NoNote) {
                mask |= 0x01;
            }
            // A cut cell drops its sample number, so the entry carries the cut without naming a
            // sample.
            if (cell.sample > 0 && cell.note != NoteCut) {
                mask |= 0x02;
            }
            if (cell.volume >= 0) {
                mask |= 0x04;
            }
            if (mask == 0) {
                continue;
            }
            // Every entry carries its own mask, so nothing depends on what
            // the reader remembers.
            data.u8(static_cast<uint32_t>(channel + 1) | 0x80);
            data.u8(mask);
            if (mask & 0x01) {
                data.u8(static_cast<uint32_t>(itNote(cell.note)));
            }
            if (mask & 0x02) {
                data.u8(static_cast<uint32_t>(cell.sample));
            }
            if (mask & 0x04) {
                data.u8(static_cast<uint32_t>(std::clamp(cell.volume, 0, 64)));
            }
        }
        // A zero byte ends the row, even an empty one. This is why channels are numbered from 1 in
        // the entries.
        data.u8(0);
    }
    return data.data();
}

void writeSampleHeader(ByteWriter& out, const ModuleSample& sample, uint32_t dataOffset) {
    const uint32_t frames = static_cast<uint32_t>(sample.frames.size());
    const bool looped = sample.loopLength > 0;
    out.text("IMPS", 4);
    out.zeros(12);
    out.u8(0);
    out.u8(64);                    // sample global volume
    out.u8(looped ? 0x13 : 0x03);  // data present, 16-bit, loop
    out.u8(static_cast<uint32_t>(std::clamp(sample.volume, 0, 64)));
    out.text(sample.name, 26);
    out.u8(0x01);  // signed samples
    // The top bit turns the sample's own panning on. The 0 to 255 range is scaled to 0 to 64, so
    // 128 gives 8192 / 255 = 32, the centre.
    out.u8(0x80 | static_cast<uint32_t>(std::clamp(sample.pan * 64 / 255, 0, 64)));
    out.u32(frames);
    out.u32(looped ? sample.loopStart : 0);
    // The loop end is the frame after the last looped one: start 1000 and length 500 give 1500.
    out.u32(looped ? sample.loopStart + sample.loopLength : 0);
    out.u32(static_cast<uint32_t>(std::lround(sample.middleCRate)));
    out.u32(0);
    out.u32(0);
    out.u32(dataOffset);
    out.zeros(4);  // no auto-vibrato
}

}  // namespace

int writeIt(const std::string& path, const ModuleSong& song) {
    const uint32_t orders = static_cast<uint32_t>(song.order.size() + 1);
    const uint32_t samples = static_cast<uint32_t>(song.samples.size());
    const uint32_t patterns = static_cast<uint32_t>(song.patterns.size());

    std::vector<std::vector<uint8_t>> packed;
    for (const ModulePattern& pattern : song.patterns) {
        packed.push_back(packPattern(pattern, song.channels));
    }

    // Lay the blocks out: tables, sample headers, patterns, sample data.
    uint32_t offset = HeaderSize + orders + 4 * (samples + patterns) + 2;
    // With 3 orders, 2 samples and 1 pattern, the tables end at 192 + 4 + 12 + 2 = 210. The sample
    // headers then start at 210 and 290, and the pattern at 370.
    std::vector<uint32_t> sampleHeaderAt, patternAt, sampleDataAt;
    for (uint32_t i = 0; i < samples; ++i) {
        sampleHeaderAt.push_back(offset);
        offset += SampleHeaderSize;
    }
    for (const std::vector<uint8_t>& data : packed) {
        patternAt.push_back(offset);
        // The 8 bytes are the pattern's own header: packed length, row count and four zeros.
        offset += 8 + static_cast<uint32_t>(data.size());
    }
    for (const ModuleSample& sample : song.samples) {
        sampleDataAt.push_back(offset);
        offset += 2 * static_cast<uint32_t>(sample.frames.size());
    }

    ByteWriter out;
    writeHeader(out, song);
    for (int index : song.order) {
        out.u8(static_cast<uint32_t>(index));
    }
    // 255 ends the order list. It is the extra entry counted by the + 1 here and in the header.
    out.u8(255);
    for (uint32_t at : sampleHeaderAt) {
        out.u32(at);
    }
    for (uint32_t at : patternAt) {
        out.u32(at);
    }
    out.u16(0);  // edit history: none
    for (uint32_t i = 0; i < samples; ++i) {
        writeSampleHeader(out, song.samples[i], sampleDataAt[i]);
    }
    for (uint32_t i = 0; i < patterns; ++i) {
        out.u16(static_cast<uint32_t>(packed[i].size()));
        out.u16(static_cast<uint32_t>(song.patterns[i].rows));
        out.zeros(4);
        out.append(packed[i]);
    }
    for (const ModuleSample& sample : song.samples) {
        for (int16_t value : sample.frames) {
            out.u16(static_cast<uint16_t>(value));
        }
    }
    // After the layout loops, offset holds the expected file size. A mismatch means some stored
    // offset is wrong, so nothing is saved and the answer is 0.
    return out.size() == offset ? out.save(path) : 0;
}
