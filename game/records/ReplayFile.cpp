/*
 * Turns a Replay into the bytes of a recording file and back. encodeReplay appends the header, the
 * frame times and the changes in file order, then closes with a checksum of all of them.
 * decodeReplay checks magic, version, lengths, checksum and values in that order, each check
 * leaning on the ones before, and builds the Replay after the last has passed. Version-2 changes
 * are copied field by field, while version-1 key changes go through readV1Changes, which runs them
 * through the default bindings to get actions.
 */
#include "game/records/ReplayFile.h"

#include <cmath>
#include <cstring>
#include <utility>

#include "core/Bindings.h"
#include "core/KeyCode.h"
#include "core/KeyboardQuery.h"

namespace {

const char Magic[8] = {'T', 'M', 'B', 'L', 'R', 'P', 'L', 'Y'};
constexpr uint16_t Version = 2;
// 8 magic + 2 version + 2 mode + 4 seed + 4 score + 8 digest + 4 + 4 for the two counts = 36. The
// fixed offsets in decodeReplay follow the same sum, so a new header field moves them too.
constexpr size_t HeaderBytes = 36;
constexpr size_t ChangeBytes = 12;
constexpr size_t V1ChangeBytes = 8;

// The keys version 1 recorded, those the play screen read then; key 0 is the
// focus.
constexpr uint16_t V1FocusKey = 0;
constexpr uint16_t V1ControllerB = 253;
constexpr uint16_t V1ControllerStart = 254;
// decodeReplay refuses a version-1 file with a key outside this list. The focus key is not in it
// and is tested separately.
const uint16_t V1Keys[] = {
    KeyLeft,       KeyRight, KeyDown,  KeyPad4,           KeyPad6, KeyPad2,  KeyPad5,     KeySpace,
    V1ControllerB, KeyP,     KeyPause, V1ControllerStart, KeyF1,   KeyEnter, KeyPadEnter,
};
constexpr int V1KeyCount = static_cast<int>(sizeof V1Keys / sizeof V1Keys[0]);

int isV1Key(uint16_t key) {
    for (uint16_t k : V1Keys) {
        if (k == key) {
            return 1;
        }
    }
    return 0;
}

// The keys a version-1 recording holds at some frame.
class V1KeysHeld : public KeyboardQuery {
public:
    // Codes outside the array count as not held, so the bindings may ask for any code.
    int isKeyDown(int code) override { return code >= 0 && code < 256 ? down[code] : 0; }
    // What player 1 held with these keys, as today's default bindings read
    // them; the two controller codes were a controller's B and Start.
    ActionSet actions() {
        const Bindings& bindings = Bindings::defaults();
        uint32_t buttons = 0;
        buttons |= down[V1ControllerB] ? buttonBit(ControllerButton::B) : 0;
        buttons |= down[V1ControllerStart] ? buttonBit(ControllerButton::Start) : 0;
        const ActionSet held =
            bindings.keyboardActions(*this, 0) | bindings.controllerActions(buttons);
        // Actions outside ActionsKept are dropped, so converted changes obey the same mask that
        // decodeReplay demands of version-2 ones.
        return ActionSet(held.toBits() & Replay::ActionsKept.toBits());
    }
    uint8_t down[256] = {};
};
constexpr size_t ChecksumBytes = 4;

// Low byte first whatever the machine's own order: 0x1234 is stored as 34 12.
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

// The pointer holds until the string is changed. Reading as unsigned char keeps bytes from 0x80 up
// from turning negative in the getters.
const unsigned char* bytesOf(const std::string& s) {
    return reinterpret_cast<const unsigned char*>(s.data());
}

uint16_t getU16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

uint32_t getU32(const unsigned char* p) {
    // Each byte is widened before its shift; p[3] << 24 as a plain int would overflow for a byte
    // of 0x80 or more.
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

uint64_t getU64(const unsigned char* p) {
    return getU32(p) | (static_cast<uint64_t>(getU32(p + 4)) << 32);
}

// Copies the bit pattern, so a frame time comes back exactly as it was written, with no rounding
// through text.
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

// Entry n is what eight single-bit CRC steps make of byte n, so replayCrc32 can take a whole byte
// per lookup. 0xEDB88320 is the CRC-32 polynomial with its bits reversed, which suits the right
// shifts.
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

// Turns checked version-1 key changes into player 1's action changes: the
// keys of each frame are all applied, then what they hold together is
// compared with what they held before, so two keys of one action (Left and
// keypad 4) act as the bindings make them act live.
void readV1Changes(const unsigned char* changes, uint32_t count, Replay* read) {
    // The caller has checked that frames do not go backwards, so the changes of one frame lie side
    // by side.
    V1KeysHeld keys;
    ActionSet before;
    read->changes.reserve(count);
    uint32_t i = 0;
    while (i < count) {
        const uint32_t frame = getU32(changes + V1ChangeBytes * i);
        // The first pass is sure to match, so i moves on in every round of the outer loop. The
        // count is tested before the bytes are read.
        for (; i < count && getU32(changes + V1ChangeBytes * i) == frame; ++i) {
            const unsigned char* c = changes + V1ChangeBytes * i;
            const uint16_t key = getU16(c + 4);
            if (key == V1FocusKey) {
                read->changes.push_back(ActionChange{frame, Replay::FocusPlayer, c[6]});
            } else {
                // The mask keeps the index inside the 256 entries.
                keys.down[key & 0xFF] = c[6];
            }
        }
        const ActionSet now = keys.actions();
        // If Left goes up and keypad 4 goes down in one frame, the held actions stay the same and
        // nothing is added.
        if (now != before) {
            read->changes.push_back(ActionChange{frame, 0, now.toBits()});
            before = now;
        }
    }
}

}  // namespace

uint32_t replayCrc32(const unsigned char* bytes, size_t count) {
    // Built on the first call and shared by later ones.
    static const CrcTable table;
    uint32_t crc = 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i) {
        crc = table.entries[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    }
    // With no bytes the two inversions cancel and the result is 0.
    return crc ^ 0xFFFFFFFFu;
}

std::string encodeReplay(const Replay& replay) {
    std::string out;
    // The exact final size: 100 frames and 3 changes take 36 + 400 + 36 + 4 = 476 bytes.
    out.reserve(HeaderBytes + replay.frameDts.size() * 4 + replay.changes.size() * ChangeBytes +
                ChecksumBytes);
    // Magic has no terminating zero, so its length is passed along.
    out.append(Magic, sizeof Magic);
    putU16(out, Version);
    putU16(out, replay.mode);
    putU32(out, replay.seed);
    putU32(out, static_cast<uint32_t>(replay.finalScore));
    putU64(out, replay.wellDigest);
    putU32(out, static_cast<uint32_t>(replay.frameDts.size()));
    putU32(out, static_cast<uint32_t>(replay.changes.size()));
    for (float dt : replay.frameDts) {
        putU32(out, bitsOfFloat(dt));
    }
    for (const ActionChange& change : replay.changes) {
        putU32(out, change.frame);
        out.push_back(static_cast<char>(change.player));
        // This byte and the next two pad the change to 12 bytes; decodeReplay insists that they
        // are zero.
        out.push_back(0);
        putU16(out, 0);
        putU32(out, change.held);
    }
    // The checksum is computed before putU32 appends anything, so it does not cover itself.
    putU32(out, replayCrc32(bytesOf(out), out.size()));
    return out;
}

int decodeReplay(const std::string& bytes, Replay* replay) {
    const unsigned char* p = bytesOf(bytes);
    const size_t size = bytes.size();
    // A piece of the magic alone is a file cut short; anything else that
    // does not start with it is not ours.
    const size_t magicSeen = size < sizeof Magic ? size : sizeof Magic;
    // An empty file compares zero bytes, passes here and is reported as truncated below.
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
    // Tested before the sizes and the checksum, since a later version may lay those out
    // differently.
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
    const size_t changeBytes = version == 1 ? V1ChangeBytes : ChangeBytes;
    // Each update changes at most every key (version 1) or every player's
    // actions (version 2) once, and the focus once.
    const uint64_t perFrame = version == 1 ? V1KeyCount + 1 : MaxPlayers + 1;
    // In 64 bits, as a damaged frame count times 16 could overflow 32. Version 1 has 15 keys and
    // the focus, so 10 frames allow at most 160 changes.
    const uint64_t mostChanges = static_cast<uint64_t>(frameCount) * perFrame;
    if (frameCount > MaxReplayFrames || changeCount > mostChanges) {
        return ReplayBadLengths;
    }
    const uint64_t expected = HeaderBytes + static_cast<uint64_t>(frameCount) * 4 +
                              static_cast<uint64_t>(changeCount) * changeBytes + ChecksumBytes;
    // From here the size must match the counts exactly, which keeps the reads below inside the
    // buffer and finds the checksum in the last four bytes.
    if (size < expected) {
        return ReplayTruncated;
    }
    if (size > expected) {
        return ReplayBadLengths;
    }
    if (replayCrc32(p, size - ChecksumBytes) != getU32(p + size - ChecksumBytes)) {
        return ReplayBadChecksum;
    }
    const uint16_t mode = getU16(p + 10);
    if (!Replay::isMode(mode) || (version == 1 && mode != Replay::SoloMode)) {
        return ReplayBadValues;
    }
    const unsigned char* dts = p + HeaderBytes;
    for (uint32_t i = 0; i < frameCount; ++i) {
        const float dt = floatFromBits(getU32(dts + 4 * i));
        // NaN is neither below 0 nor above 1, so the finite test is what catches it.
        if (!std::isfinite(dt) || dt < 0.0f || dt > 1.0f) {
            return ReplayBadValues;
        }
    }
    const unsigned char* changes = dts + 4 * static_cast<size_t>(frameCount);
    uint32_t lastFrame = 0;
    for (uint32_t i = 0; i < changeCount; ++i) {
        const unsigned char* c = changes + changeBytes * i;
        const uint32_t frame = getU32(c);
        // Equal frames are allowed, as several changes may fall in one update. Each must name a
        // recorded frame, so with 100 frames the last is 99.
        if (frame < lastFrame || frame >= frameCount) {
            return ReplayBadValues;
        }
        lastFrame = frame;
        if (version == 1) {
            const uint16_t key = getU16(c + 4);
            if ((key != V1FocusKey && !isV1Key(key)) || c[6] > 1 || c[7] != 0) {
                return ReplayBadValues;
            }
            continue;
        }
        const uint8_t player = c[4];
        const uint32_t held = getU32(c + 8);
        const bool focus = player == Replay::FocusPlayer;
        // For the focus, held is a plain 0 or 1; for a player it is a set of action bits, limited
        // to ActionsKept.
        if ((!focus && player >= MaxPlayers) || c[5] != 0 || getU16(c + 6) != 0 ||
            (focus && held > 1) || (!focus && (held & ~Replay::ActionsKept.toBits()) != 0)) {
            return ReplayBadValues;
        }
    }

    // Filled apart from *replay and moved there at the end, so a failed read leaves the caller's
    // recording as it was.
    Replay read;
    read.mode = mode;
    read.seed = getU32(p + 12);
    read.finalScore = static_cast<int32_t>(getU32(p + 16));
    read.wellDigest = getU64(p + 20);
    read.frameDts.resize(frameCount);
    for (uint32_t i = 0; i < frameCount; ++i) {
        read.frameDts[i] = floatFromBits(getU32(dts + 4 * i));
    }
    if (version == 1) {
        readV1Changes(changes, changeCount, &read);
    } else {
        read.changes.resize(changeCount);
        for (uint32_t i = 0; i < changeCount; ++i) {
            const unsigned char* c = changes + ChangeBytes * i;
            read.changes[i].frame = getU32(c);
            read.changes[i].player = c[4];
            read.changes[i].held = getU32(c + 8);
        }
    }
    *replay = std::move(read);
    return ReplayRead;
}

// The words are string literals, so the caller must not free them; an unknown status still gets
// some.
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
