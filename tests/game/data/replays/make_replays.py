#!/usr/bin/env python3
"""Writes the small recordings, good and bad, that the replay fuzzer starts
from and that every test run decodes. The file name's first word is what
decoding it must answer: good, magic, newer, truncated, checksum, lengths or
values. Most are of version 1 (key codes), which the game still reads; those
with v2 in their names are of version 2 (actions). Run it here after changing
the format; zlib's CRC-32 is the one the format names, so these files also
check the game's own."""
import math
import struct
import zlib

# Key codes the play screen reads (core/KeyCode.h).
LEFT, RIGHT, DOWN, SPACE, P, F1, ENTER, PAD5 = 203, 205, 208, 57, 25, 59, 28, 76
FOCUS = 0
# Version 2: action bits (core/ActionSet.h) and the focus's player number.
A_LEFT, A_RIGHT, A_DOWN, A_SWAP, A_CONFIRM, A_PAUSE, A_HELP, A_MUSIC = (
    1 << 0, 1 << 1, 1 << 3, 1 << 4, 1 << 5, 1 << 6, 1 << 7, 1 << 8)
FOCUS_PLAYER = 255


def body(seed, score, digest, dts, changes, version=1, flags=0):
    out = b"TMBLRPLY" + struct.pack("<HHIiQII", version, flags, seed, score, digest,
                                    len(dts), len(changes))
    out += b"".join(struct.pack("<f", dt) for dt in dts)
    out += b"".join(struct.pack("<IHBB", f, k, d, 0) for f, k, d in changes)
    return out


def body_v2(seed, score, digest, dts, changes, version=2, flags=0):
    out = b"TMBLRPLY" + struct.pack("<HHIiQII", version, flags, seed, score, digest,
                                    len(dts), len(changes))
    out += b"".join(struct.pack("<f", dt) for dt in dts)
    out += b"".join(struct.pack("<IBBHI", f, p, 0, 0, h) for f, p, h in changes)
    return out


def sealed(data):
    return data + struct.pack("<I", zlib.crc32(data) & 0xFFFFFFFF)


def write(name, data):
    with open(name, "wb") as f:
        f.write(data)


short_dts = [1 / 60] * 40 + [0.033, 0.007, 0.2, 0.0, 1.0]
short_changes = [(0, DOWN, 1), (3, LEFT, 1), (5, LEFT, 0), (10, SPACE, 1), (11, SPACE, 0),
                 (20, FOCUS, 1), (25, FOCUS, 0), (26, P, 1), (28, P, 0), (30, F1, 1), (31, F1, 0),
                 (44, ENTER, 1)]
short = body(12345, 42, 0x1122334455667788, short_dts, short_changes)

write("good-empty.replay", sealed(body(0, 0, 0, [], [])))
write("good-short.replay", sealed(short))
write("good-every-key.replay",
      sealed(body(7, 0, 1, [0.02, 0.02],
                  [(0, k, 1) for k in (203, 205, 208, 75, 77, 80, 76, 57, 253, 25, 197, 254, 59,
                                       28, 156, 0)] + [(1, LEFT, 0)])))

write("magic-text.replay", b"score 42\n")
write("magic-other.replay", sealed(b"TMBLRPLX" + short[8:]))
write("magic-version0.replay", sealed(body(1, 0, 0, [], [], version=0)))
write("newer-version3.replay", sealed(body_v2(1, 0, 0, [0.1], [], version=3)))
write("truncated-header.replay", sealed(short)[:20])
write("truncated-body.replay", sealed(short)[:-9])
write("truncated-magic.replay", b"TMBL")
bad_crc = bytearray(sealed(short))
bad_crc[40] ^= 0x40
write("checksum-flipped.replay", bytes(bad_crc))
write("lengths-absurd-frames.replay",
      sealed(b"TMBLRPLY" + struct.pack("<HHIiQII", 1, 0, 0, 0, 0, 0xFFFFFFFF, 0)))
write("lengths-absurd-changes.replay",
      sealed(b"TMBLRPLY" + struct.pack("<HHIiQII", 1, 0, 0, 0, 0, 1, 0xFFFFFFFF) +
             struct.pack("<f", 0.1)))
write("lengths-trailing.replay", sealed(short) + b"\0")
write("values-nan-dt.replay", sealed(body(1, 0, 0, [0.1, math.nan], [])))
write("values-negative-dt.replay", sealed(body(1, 0, 0, [-0.01], [])))
write("values-unknown-key.replay", sealed(body(1, 0, 0, [0.1], [(0, 1, 1)])))
write("values-out-of-order.replay",
      sealed(body(1, 0, 0, [0.1, 0.1, 0.1], [(2, LEFT, 1), (1, LEFT, 0)])))
write("values-flags.replay", sealed(body(1, 0, 0, [0.1], [], flags=1)))

short_v2_changes = [(0, 0, A_DOWN), (3, 0, A_DOWN | A_LEFT), (5, 0, A_DOWN), (10, 0, A_SWAP | A_CONFIRM),
                    (11, 0, 0), (20, FOCUS_PLAYER, 1), (25, FOCUS_PLAYER, 0), (26, 0, A_PAUSE),
                    (28, 1, A_RIGHT), (30, 0, A_HELP), (31, 0, 0), (44, 0, A_CONFIRM)]
short_v2 = body_v2(12345, 42, 0x1122334455667788, short_dts, short_v2_changes)
write("good-v2-short.replay", sealed(short_v2))
write("good-v2-every-action.replay",
      sealed(body_v2(7, 0, 1, [0.02, 0.02],
                     [(0, 0, A_LEFT | A_RIGHT | A_DOWN | A_SWAP | A_CONFIRM | A_PAUSE | A_HELP),
                      (0, 1, A_LEFT), (0, FOCUS_PLAYER, 1), (1, 0, 0)])))
write("truncated-v2-body.replay", sealed(short_v2)[:-13])
write("lengths-v2-absurd-changes.replay",
      sealed(b"TMBLRPLY" + struct.pack("<HHIiQII", 2, 0, 0, 0, 0, 1, 4) + struct.pack("<f", 0.1)))
write("values-v2-unknown-action.replay", sealed(body_v2(1, 0, 0, [0.1], [(0, 0, A_MUSIC)])))
write("values-v2-third-player.replay", sealed(body_v2(1, 0, 0, [0.1], [(0, 2, A_LEFT)])))
write("values-v2-focus-two.replay", sealed(body_v2(1, 0, 0, [0.1], [(0, FOCUS_PLAYER, 2)])))
