#include "game/records/ReplayFile.h"

#include <cmath>
#include <cstring>
#include <utility>

namespace {

const char Magic[8] = {'T', 'M', 'B', 'L', 'R', 'P', 'L', 'Y'};
constexpr uint16_t Version = 1;
constexpr size_t HeaderBytes = 36;
constexpr size_t ChangeBytes = 8;
constexpr size_t ChecksumBytes = 4;

void putU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void putU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

void putU64(std::string& out, uint64_t v) {
    putU32(out, static_cast<uint32_t>(v));
    putU32(out, static_cast<uint32_t>(v >> 32));
}

const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

uint16_t getU16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t getU32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint64_t getU64(const unsigned char* p) {
    return getU32(p) | (static_cast<uint64_t>(getU32(p + 4)) << 32);
}

float floatFromBits(uint32_t bits) {
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

uint32_t bitsOfFloat(float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

struct CrcTable {
    uint32_t entries[256];
    CrcTable() {
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) {
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            }
            entries[n] = c;
        }
    }
};

}  // namespace

uint32_t replayCrc32(const unsigned char* bytes, size_t count) {
    static const CrcTable table;
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc = table.entries[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    }
    return crc ^ 0xFFFFFFFFu;
}

std::string encodeReplay(const Replay& replay) {
    std::string out;
    out.reserve(HeaderBytes + replay.frameDts.size() * 4 + replay.changes.size() * ChangeBytes +
                ChecksumBytes);
    out.append(Magic, sizeof Magic);
    putU16(out, Version);
    putU16(out, 0);
    putU32(out, replay.seed);
    putU32(out, static_cast<uint32_t>(replay.finalScore));
    putU64(out, replay.wellDigest);
    putU32(out, static_cast<uint32_t>(replay.frameDts.size()));
    putU32(out, static_cast<uint32_t>(replay.changes.size()));
    for (float dt : replay.frameDts) {
        putU32(out, bitsOfFloat(dt));
    }
    for (const KeyChange& change : replay.changes) {
        putU32(out, change.frame);
        putU16(out, change.key);
        out.push_back(static_cast<char>(change.down));
        out.push_back(0);
    }
    putU32(out, replayCrc32(bytesOf(out), out.size()));
    return out;
}

int decodeReplay(const std::string& bytes, Replay* replay) {
    const unsigned char* p = bytesOf(bytes);
    const size_t size = bytes.size();
    // A piece of the magic alone is a file cut short; anything else that
    // does not start with it is not ours.
    const size_t magicSeen = size < sizeof Magic ? size : sizeof Magic;
    if (std::memcmp(p, Magic, magicSeen) != 0) {
        return ReplayBadMagic;
    }
    if (size < sizeof Magic + 2) {
        return ReplayTruncated;
    }
    const uint16_t version = getU16(p + 8);
    if (version == 0) {
        return ReplayBadMagic;
    }
    if (version > Version) {
        return ReplayNewerVersion;
    }
    if (size < HeaderBytes + ChecksumBytes) {
        return ReplayTruncated;
    }
    if (size > MaxReplayBytes) {
        return ReplayBadLengths;
    }
    const uint32_t frameCount = getU32(p + 28);
    const uint32_t changeCount = getU32(p + 32);
    // Each update changes at most every game key and the focus once.
    const uint64_t mostChanges = static_cast<uint64_t>(frameCount) * (GameKeyCount + 1);
    if (frameCount > MaxReplayFrames || changeCount > mostChanges) {
        return ReplayBadLengths;
    }
    const uint64_t expected = HeaderBytes + static_cast<uint64_t>(frameCount) * 4 +
                              static_cast<uint64_t>(changeCount) * ChangeBytes + ChecksumBytes;
    if (size < expected) {
        return ReplayTruncated;
    }
    if (size > expected) {
        return ReplayBadLengths;
    }
    if (replayCrc32(p, size - ChecksumBytes) != getU32(p + size - ChecksumBytes)) {
        return ReplayBadChecksum;
    }
    if (getU16(p + 10) != 0) {
        return ReplayBadValues;
    }
    const unsigned char* dts = p + HeaderBytes;
    for (uint32_t i = 0; i < frameCount; ++i) {
        const float dt = floatFromBits(getU32(dts + 4 * i));
        if (!std::isfinite(dt) || dt < 0.0f || dt > 1.0f) {
            return ReplayBadValues;
        }
    }
    const unsigned char* changes = dts + 4 * static_cast<size_t>(frameCount);
    uint32_t lastFrame = 0;
    for (uint32_t i = 0; i < changeCount; ++i) {
        const unsigned char* c = changes + ChangeBytes * i;
        const uint32_t frame = getU32(c);
        const uint16_t key = getU16(c + 4);
        if (frame < lastFrame || frame >= frameCount ||
            (key != Replay::FocusKey && !isGameKey(key)) || c[6] > 1 || c[7] != 0) {
            return ReplayBadValues;
        }
        lastFrame = frame;
    }

    Replay read;
    read.seed = getU32(p + 12);
    read.finalScore = static_cast<int32_t>(getU32(p + 16));
    read.wellDigest = getU64(p + 20);
    read.frameDts.resize(frameCount);
    for (uint32_t i = 0; i < frameCount; ++i) {
        read.frameDts[i] = floatFromBits(getU32(dts + 4 * i));
    }
    read.changes.resize(changeCount);
    for (uint32_t i = 0; i < changeCount; ++i) {
        const unsigned char* c = changes + ChangeBytes * i;
        read.changes[i].frame = getU32(c);
        read.changes[i].key = getU16(c + 4);
        read.changes[i].down = c[6];
    }
    *replay = std::move(read);
    return ReplayRead;
}

const char* replayStatusText(int status) {
    switch (status) {
        case ReplayRead:
            return "a good recording";
        case ReplayBadMagic:
            return "not a Trimarble recording";
        case ReplayNewerVersion:
            return "a recording from a newer Trimarble";
        case ReplayTruncated:
            return "truncated";
        case ReplayBadChecksum:
            return "damaged (bad checksum)";
        case ReplayBadLengths:
            return "impossible lengths";
        case ReplayBadValues:
            return "impossible values";
        default:
            return "unreadable";
    }
}
