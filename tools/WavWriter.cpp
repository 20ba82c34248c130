/*
 * Builds the whole file in memory, a 44-byte header and then the samples, and saves it at the end.
 */
#include "tools/WavWriter.h"

#include "tools/ByteWriter.h"

int writeWav(const std::string& path, const std::vector<int16_t>& samples, int rate) {
    const uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    ByteWriter out;
    out.text("RIFF", 4);
    // Counts all bytes after this field: 1000 samples give 36 + 2000 = 2036.
    out.u32(36 + dataBytes);
    out.text("WAVE", 4);
    out.text("fmt ", 4);
    out.u32(16);
    out.u16(1);  // PCM
    out.u16(1);  // mono
    out.u32(static_cast<uint32_t>(rate));
    out.u32(static_cast<uint32_t>(rate) * 2);
    out.u16(2);
    out.u16(16);
    out.text("data", 4);
    out.u32(dataBytes);
    for (int16_t s : samples) {
        out.u16(static_cast<uint16_t>(s));
    }
    return out.save(path);
}
