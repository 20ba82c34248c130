#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Little-endian bytes for the file writers.
class ByteWriter {
public:
    void u8(uint32_t v) { bytes.push_back(static_cast<uint8_t>(v)); }
    void u16(uint32_t v);
    void u32(uint32_t v);
    // A fixed-width text field padded with zero bytes.
    void text(const std::string& s, size_t width);
    void zeros(size_t count);
    void patchU16(size_t at, uint32_t v);
    void patchU32(size_t at, uint32_t v);
    size_t size() const { return bytes.size(); }
    const std::vector<uint8_t>& data() const { return bytes; }
    void append(const std::vector<uint8_t>& more);

    // Answers 1 when the whole buffer was written to path.
    int save(const std::string& path) const;

private:
    std::vector<uint8_t> bytes;
};
