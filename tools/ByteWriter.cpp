/*
 * Builds a file image in memory, low byte first whatever the machine, then writes it out in one
 * go; the wider writers are made of the narrower ones.
 */
#include "tools/ByteWriter.h"

#include <cstdio>

void ByteWriter::u16(uint32_t v) {
    u8(v & 0xFF);
    u8((v >> 8) & 0xFF);
}

void ByteWriter::u32(uint32_t v) {
    u16(v & 0xFFFF);
    u16((v >> 16) & 0xFFFF);
}

// Text longer than width is cut, and then no zero byte ends the field.
void ByteWriter::text(const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i) {
        u8(i < s.size() ? static_cast<uint8_t>(s[i]) : 0);
    }
}

void ByteWriter::zeros(size_t count) {
    bytes.insert(bytes.end(), count, 0);
}

// Overwrites bytes already written, so at + 1 must lie inside the buffer.
void ByteWriter::patchU16(size_t at, uint32_t v) {
    bytes[at] = static_cast<uint8_t>(v & 0xFF);
    bytes[at + 1] = static_cast<uint8_t>((v >> 8) & 0xFF);
}

void ByteWriter::patchU32(size_t at, uint32_t v) {
    patchU16(at, v & 0xFFFF);
    patchU16(at + 2, (v >> 16) & 0xFFFF);
}

void ByteWriter::append(const std::vector<uint8_t>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

int ByteWriter::save(const std::string& path) const {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) {
        return 0;
    }
    size_t written = std::fwrite(bytes.data(), 1, bytes.size(), file);
    // Closing flushes buffered bytes and can fail too, so its result counts.
    int closed = std::fclose(file);
    return written == bytes.size() && closed == 0 ? 1 : 0;
}
