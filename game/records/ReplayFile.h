#pragma once

#include <cstddef>
#include <string>

#include "game/records/Replay.h"

// A recording's file, all numbers little-endian (docs/replay.md):
//   "TMBLRPLY"  magic, 8 bytes
//   u16 version (2; 1 is still read), u16 flags (0)
//   u32 seed, i32 final score, u64 well digest
//   u32 frame count, u32 change count
//   frame count x f32 dt
//   version 2: change count x (u32 frame, u8 player, u8 0, u16 0, u32 held)
//              player 0 or 1 and the ActionSet bits it holds from that frame
//              on, or player 255 and 1 when the focus is lost, 0 when back
//   version 1: change count x (u32 frame, u16 key, u8 down, u8 0)
//              a key code the play screen read, or key 0 for the focus
//   u32 CRC-32 (IEEE, as zlib computes it) of every byte before it
// A version-1 file is read into action changes, its keys held through the
// default bindings of player 1 (and the controller's B, code 253, as Swap,
// its Start, code 254, as Pause and Confirm), so it plays back as it was
// played. Only version 2 is written.

// What decodeReplay found.
enum ReplayFileStatus {
    ReplayRead = 1,
    ReplayBadMagic = -1,      // not a recording of this game
    ReplayNewerVersion = -2,  // a recording a newer program made
    ReplayTruncated = -3,     // shorter than its header and counts say
    ReplayBadChecksum = -4,   // damaged
    ReplayBadLengths = -5,    // counts no game can have, or bytes after the end
    ReplayBadValues = -6,     // a dt, key, action or order no game can have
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
