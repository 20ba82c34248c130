#pragma once

#include <cstddef>
#include <string>

#include "game/records/Replay.h"

// A recording's file, version 1, all numbers little-endian:
//   "TMBLRPLY"  magic, 8 bytes
//   u16 version (1), u16 flags (0)
//   u32 seed, i32 final score, u64 well digest
//   u32 frame count, u32 change count
//   frame count x f32 dt
//   change count x (u32 frame, u16 key, u8 down, u8 0)
//   u32 CRC-32 (IEEE, as zlib computes it) of every byte before it

// What decodeReplay found.
enum ReplayFileStatus {
    ReplayRead = 1,
    ReplayBadMagic = -1,      // not a recording of this game
    ReplayNewerVersion = -2,  // a recording a newer program made
    ReplayTruncated = -3,     // shorter than its header and counts say
    ReplayBadChecksum = -4,   // damaged
    ReplayBadLengths = -5,    // counts no game can have, or bytes after the end
    ReplayBadValues = -6,     // a dt, key or order no game can have
};

// The largest recording file read.
constexpr size_t MaxReplayBytes = 64 * 1024 * 1024;
// The most updates one recording holds (a day and more at 100 frames a second).
constexpr uint32_t MaxReplayFrames = 10000000;

// The bytes of a recording's file.
std::string encodeReplay(const Replay& replay);
// Reads a recording's file; answers a ReplayFileStatus and writes *replay
// only on ReplayRead. Lengths are checked against the bytes at hand before
// anything is allocated.
int decodeReplay(const std::string& bytes, Replay* replay);
// A few words for a status, for "trimarble: FILE: <words>".
const char* replayStatusText(int status);

// CRC-32 (IEEE), as zlib's crc32 gives it.
uint32_t replayCrc32(const unsigned char* bytes, size_t count);
