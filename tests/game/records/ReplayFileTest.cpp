/*
 * Pins down the binary form of a recording through encodeReplay, decodeReplay and replayCrc32, and
 * checks that wellDigest tells boards apart. sampleReplay supplies a valid recording; the tests
 * encode it, overwrite bytes at known offsets and mostly renew the checksum with resealed, so that
 * the reader gets as far as the changed value. v1File builds the older format by hand, because
 * encodeReplay writes version 2. Seed files and the mode flags go through the same reader at the
 * end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "core/KeyCode.h"
#include "game/records/ReplayFile.h"
#include "game/rules/Board.h"
#include "tests/game/fuzz/ReplayRoundTrip.h"

namespace {

// The magic is in bytes 0 to 7, the version at 8, the flags at 10, the seed at 12, the score at
// 16, the well digest at 20, the frame count at 28 and the change count at 32. The bare offsets in
// the tests rest on this layout.
constexpr size_t HeaderBytes = 36;
// A version-2 change holds the frame in 4 bytes, the player in 1, padding in 3 and the held
// actions in 4. A version-1 change has 8 bytes, so this size does not fit v1File.
constexpr size_t ChangeBytes = 12;
// In place of a player's number this marks a change of the focus, and held is then 0 or 1 instead
// of a set of actions.
constexpr uint8_t Focus = Replay::FocusPlayer;

constexpr uint32_t bits(std::initializer_list<Action> actions) {
    uint32_t b = 0;
    for (Action a : actions) {
        b |= ActionSet::bitOf(a);
    }
    return b;
}

// Six frames and six changes on the edges of what the reader takes: dts of exactly 0 and 1, two
// changes in one frame, and a change in frame 5, the last. The refusal tests address changes by
// index and count on number 3 being a focus change, so the order must stay.
Replay sampleReplay() {
    Replay replay;
    replay.seed = 0xDEADBEEF;
    replay.finalScore = 1234;
    replay.wellDigest = 0x0123456789ABCDEFull;
    replay.frameDts = {1.0f / 60.0f, 0.0f, 0.25f, 1.0f, 1.0f / 64.0f, 0.033f};
    replay.changes = {{0, 0, bits({Action::Left, Action::Swap})},
                      {0, 1, bits({Action::Down})},
                      {2, 0, bits({Action::Swap})},
                      {2, Focus, 1},
                      {4, Focus, 0},
                      {5, 0, bits({Action::Confirm})}};
    return replay;
}

void putU16(std::string& out, uint16_t v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>(v >> 8));
}

void appendU32(std::string& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    }
}

// A key change of a version-1 file.
struct V1Change {
    uint32_t frame;
    uint16_t key;  // 0 the focus, 253 a controller's B, 254 its Start
    uint8_t down;
};

// The bytes of a version-1 file as the games before actions wrote them.
std::string v1File(const std::vector<float>& dts, const std::vector<V1Change>& changes,
                   uint32_t seed = 5) {
    std::string out("TMBLRPLY");
    putU16(out, 1);
    putU16(out, 0);
    appendU32(out, seed);
    appendU32(out, 17);
    appendU32(out, 0x89ABCDEFu);
    appendU32(out, 0x01234567u);
    appendU32(out, static_cast<uint32_t>(dts.size()));
    appendU32(out, static_cast<uint32_t>(changes.size()));
    for (float dt : dts) {
        uint32_t b;
        // Copies the bits of the float; a cast would convert the value and turn 0.1 into 0.
        std::memcpy(&b, &dt, sizeof b);
        appendU32(out, b);
    }
    for (const V1Change& c : changes) {
        appendU32(out, c.frame);
        putU16(out, c.key);
        out.push_back(static_cast<char>(c.down));
        out.push_back(0);
    }
    // The checksum covers every byte before it and none of its own, so it has to be appended last.
    appendU32(out, replayCrc32(reinterpret_cast<const unsigned char*>(out.data()), out.size()));
    return out;
}

void putU32(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) {
        bytes[at + i] = static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

void putFloat(std::string& bytes, size_t at, float value) {
    uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    putU32(bytes, at, bits);
}

// Writes a fresh checksum, so that a changed value is judged for itself.
std::string resealed(std::string bytes) {
    // Takes the last four bytes to be the checksum. If four bytes were appended first, those are
    // overwritten and the old checksum counts as contents.
    putU32(bytes, bytes.size() - 4,
           replayCrc32(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size() - 4));
    return bytes;
}

size_t changeAt(const Replay& replay, size_t index) {
    // In the sample with its six dts, change 3 starts at 36 + 24 + 36 = 96. The replay given must
    // be the one the bytes were encoded from.
    return HeaderBytes + 4 * replay.frameDts.size() + ChangeBytes * index;
}

// Must return void, because ASSERT_EQ leaves the function with a plain return. The size checks
// have to stop it before the loops index b.
void expectSame(const Replay& a, const Replay& b) {
    EXPECT_EQ(a.seed, b.seed);
    EXPECT_EQ(a.finalScore, b.finalScore);
    EXPECT_EQ(a.wellDigest, b.wellDigest);
    ASSERT_EQ(a.frameDts.size(), b.frameDts.size());
    for (size_t i = 0; i < a.frameDts.size(); ++i) {
        EXPECT_EQ(std::memcmp(&a.frameDts[i], &b.frameDts[i], sizeof(float)), 0) << "frame " << i;
    }
    ASSERT_EQ(a.changes.size(), b.changes.size());
    for (size_t i = 0; i < a.changes.size(); ++i) {
        EXPECT_EQ(a.changes[i].frame, b.changes[i].frame) << "change " << i;
        EXPECT_EQ(a.changes[i].player, b.changes[i].player) << "change " << i;
        EXPECT_EQ(a.changes[i].held, b.changes[i].held) << "change " << i;
    }
}

}  // namespace

TEST(ReplayCrc, MatchesTheStandardCheckValue) {
    const char text[] = "123456789";
    // This is the usual check value of the CRC-32 that zlib and PNG use, so ordinary tools can
    // work out the same checksum.
    EXPECT_EQ(replayCrc32(reinterpret_cast<const unsigned char*>(text), 9), 0xCBF43926u);
    EXPECT_EQ(replayCrc32(nullptr, 0), 0u);
}

TEST(ReplayFile, RoundTripsEveryField) {
    Replay empty;
    Replay sample = sampleReplay();
    Replay extremes;
    extremes.seed = 0xFFFFFFFF;
    extremes.finalScore = -7;
    extremes.wellDigest = ~0ull;
    extremes.frameDts = {std::numeric_limits<float>::denorm_min(), 1.0f};
    extremes.changes.push_back({1, 0, Replay::ActionsKept.toBits()});
    extremes.changes.push_back({1, MaxPlayers - 1, Replay::ActionsKept.toBits()});
    extremes.changes.push_back({1, Focus, 1});
    for (const Replay* original : {&empty, &sample, &extremes}) {
        std::string bytes = encodeReplay(*original);
        // An empty recording comes to 40 bytes and the sample to 36 + 24 + 72 + 4 = 136.
        EXPECT_EQ(bytes.size(), HeaderBytes + 4 * original->frameDts.size() +
                                    ChangeBytes * original->changes.size() + 4);
        EXPECT_EQ(bytes.compare(0, 8, "TMBLRPLY"), 0);
        Replay read;
        read.seed = 99;
        ASSERT_EQ(decodeReplay(bytes, &read), ReplayRead);
        expectSame(read, *original);
        EXPECT_EQ(encodeReplay(read), bytes);
    }
}

TEST(ReplayFile, LaysOutTheHeaderLittleEndian) {
    const std::string bytes = encodeReplay(sampleReplay());
    // The score 1234 is 0x04D2 and so appears as D2 04. The 2 after the magic is the version, and
    // the two 6s are the counts of frames and changes.
    const unsigned char expected[] = {
        'T',  'M',  'B',  'L',  'R',  'P',  'L', 'Y', 2,    0,    0,    0,
        0xEF, 0xBE, 0xAD, 0xDE, 0xD2, 0x04, 0,   0,   0xEF, 0xCD, 0xAB, 0x89,
        0x67, 0x45, 0x23, 0x01, 6,    0,    0,   0,   6,    0,    0,    0,
    };
    ASSERT_GE(bytes.size(), sizeof expected);
    EXPECT_EQ(std::memcmp(bytes.data(), expected, sizeof expected), 0);
}

TEST(ReplayFile, RefusesBadFiles) {
    const Replay sample = sampleReplay();
    const std::string good = encodeReplay(sample);
    struct Case {
        const char* what;
        std::function<std::string()> bytes;
        int status;
    };
    // Cases that pass through resealed have a valid checksum, so the expected status must come
    // from the changed value itself. Those that do not show what is judged ahead of the checksum,
    // or test the checksum.
    const Case cases[] = {
        {"another magic", [&] { return "TMBLRPLX" + good.substr(8); }, ReplayBadMagic},
        {"a picture", [] { return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16); },
         ReplayBadMagic},
        {"a text file", [] { return std::string("hello\n"); }, ReplayBadMagic},
        {"version 0",
         [&] {
             std::string b = good;
             b[8] = 0;
             return resealed(b);
         },
         ReplayBadMagic},
        {"version 3",
         [&] {
             std::string b = good;
             b[8] = 3;
             return resealed(b);
         },
         ReplayNewerVersion},
        {"version 256, only its high byte set",
         [&] {
             std::string b = good;
             // A reader that looked at the low byte alone would see version 0 here. The checksum
             // is left stale, so this also shows that a newer version is reported before the
             // checksum is judged.
             b[8] = 0;
             b[9] = 1;
             return b;
         },
         ReplayNewerVersion},
        {"a dt changed under the checksum",
         [&] {
             std::string b = good;
             b[HeaderBytes + 1] ^= 0x10;
             return b;
         },
         ReplayBadChecksum},
        {"the checksum changed",
         [&] {
             std::string b = good;
             b[b.size() - 1] ^= 0x80;
             return b;
         },
         ReplayBadChecksum},
        {"4 billion frames in 40 bytes",
         [&] {
             Replay empty;
             std::string b = encodeReplay(empty);
             // Offset 28 is the frame count. It claims about 16 GiB of dts, so it has to be
             // refused before memory is set aside for it.
             putU32(b, 28, 0xFFFFFFFFu);
             return resealed(b);
         },
         ReplayBadLengths},
        {"4 billion changes in 40 bytes",
         [&] {
             Replay empty;
             std::string b = encodeReplay(empty);
             putU32(b, 32, 0xFFFFFFFFu);
             return resealed(b);
         },
         ReplayBadLengths},
        {"more frames than a recording holds",
         [&] {
             std::string b = good;
             putU32(b, 28, MaxReplayFrames + 1);
             return resealed(b);
         },
         ReplayBadLengths},
        {"more changes than the frames can have",
         [&] {
             Replay one;
             one.frameDts = {0.01f};
             std::string b = encodeReplay(one);
             // One frame can have a change for each player and one of the focus, MaxPlayers + 1
             // together. One more is refused on the count, although the file also lacks the bytes
             // for those changes.
             putU32(b, 32, MaxPlayers + 2);
             return resealed(b);
         },
         ReplayBadLengths},
        {"a byte after the end", [&] { return good + std::string(1, '\0'); }, ReplayBadLengths},
        {"four bytes after the end", [&] { return resealed(good + std::string(4, '\0')); },
         ReplayBadLengths},
        {"flags set",
         [&] {
             std::string b = good;
             b[10] = 1;
             return resealed(b);
         },
         ReplayBadValues},
        {"a NaN dt",
         [&] {
             std::string b = good;
             // NaN compares false with any number, so a check written as below 0 or above 1 would
             // let it through.
             putFloat(b, HeaderBytes + 4, std::nanf(""));
             return resealed(b);
         },
         ReplayBadValues},
        {"an infinite dt",
         [&] {
             std::string b = good;
             putFloat(b, HeaderBytes, std::numeric_limits<float>::infinity());
             return resealed(b);
         },
         ReplayBadValues},
        {"a negative dt",
         [&] {
             std::string b = good;
             putFloat(b, HeaderBytes + 8, -0.01f);
             return resealed(b);
         },
         ReplayBadValues},
        {"a dt over a second",
         [&] {
             std::string b = good;
             putFloat(b, HeaderBytes + 8, 1.0001f);
             return resealed(b);
         },
         ReplayBadValues},
        {"changes out of frame order",
         [&] {
             std::string b = good;
             // Change 2 is in frame 2, so a change 3 in frame 1 goes back in time. Equal frames
             // are allowed, as the sample has them.
             putU32(b, changeAt(sample, 3), 1);
             return resealed(b);
         },
         ReplayBadValues},
        {"a change after the last frame",
         [&] {
             std::string b = good;
             // Six frames are numbered 0 to 5, so 6 is the first number past the end.
             putU32(b, changeAt(sample, 5), 6);
             return resealed(b);
         },
         ReplayBadValues},
        {"a third player",
         [&] {
             std::string b = good;
             // Offset 4 within a change is the player, and the two players are 0 and 1.
             b[changeAt(sample, 1) + 4] = 2;
             return resealed(b);
         },
         ReplayBadValues},
        {"an action the game does not record",
         [&] {
             std::string b = good;
             // Offset 8 holds the actions. Left is recorded and Music is not, so one foreign bit
             // spoils the whole set.
             putU32(b, changeAt(sample, 0) + 8, bits({Action::Left, Action::Music}));
             return resealed(b);
         },
         ReplayBadValues},
        {"an action past the last",
         [&] {
             std::string b = good;
             putU32(b, changeAt(sample, 0) + 8, 1u << 31);
             return resealed(b);
         },
         ReplayBadValues},
        {"the focus neither lost nor back",
         [&] {
             std::string b = good;
             putU32(b, changeAt(sample, 3) + 8, 2);
             return resealed(b);
         },
         ReplayBadValues},
        {"the pad byte after the player set",
         [&] {
             std::string b = good;
             // Padding other than zero would be lost on writing again, and the file would not come
             // back byte for byte.
             b[changeAt(sample, 2) + 5] = 1;
             return resealed(b);
         },
         ReplayBadValues},
        {"the pad half-word set",
         [&] {
             std::string b = good;
             // Offset 7 is the high byte of the half-word, which a look at the low byte alone
             // would miss.
             b[changeAt(sample, 2) + 7] = 1;
             return resealed(b);
         },
         ReplayBadValues},
        {"version 1: a key the game did not read",
         [] {
             return v1File({0.1f}, {{0, KeyEscape, 1}});
         },
         ReplayBadValues},
        {"version 1: a key code past 255",
         [] {
             // The low byte alone is KeyLeft, so a key cut down to 8 bits would pass as the left
             // arrow.
             return v1File({0.1f}, {{0, 256 + KeyLeft, 1}});
         },
         ReplayBadValues},
        {"version 1: down neither 0 nor 1",
         [] {
             return v1File({0.1f}, {{0, KeyLeft, 2}});
         },
         ReplayBadValues},
        {"version 1: changes out of frame order",
         [] {
             return v1File({0.1f, 0.1f}, {{1, KeyLeft, 1}, {0, KeyLeft, 0}});
         },
         ReplayBadValues},
        {"version 1: more changes than its keys and the focus in one frame",
         [] {
             std::string b = v1File({0.1f}, {});
             // The table of version-1 keys further down uses 15 keys, and the focus makes 16
             // changes for one frame, so 17 is one too many.
             putU32(b, 32, 17);
             return resealed(b);
         },
         ReplayBadLengths},
        {"version 1 cut in its changes",
         [] {
             // Keeps 48 of the 52 bytes: the header, the one dt and the one 8-byte change, but no
             // checksum.
             return v1File({0.1f}, {{0, KeyLeft, 1}}).substr(0, HeaderBytes + 4 + 8);
         },
         ReplayTruncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Replay read;
        // A mark set beforehand, since a refused file must leave the caller's replay as it was.
        read.seed = 77;
        EXPECT_EQ(decodeReplay(c.bytes(), &read), c.status);
        EXPECT_EQ(read.seed, 77u) << "written on a refusal";
        EXPECT_TRUE(read.frameDts.empty());
    }
}

TEST(ReplayFile, EveryCutIsTruncated) {
    const std::string good = encodeReplay(sampleReplay());
    // Covers the lengths 0 to 135. Below 8 bytes even the magic is incomplete, yet a beginning of
    // it counts as truncated, while other short text, such as the hello in the table above, is a
    // bad magic.
    for (size_t length = 0; length < good.size(); ++length) {
        Replay read;
        EXPECT_EQ(decodeReplay(good.substr(0, length), &read), ReplayTruncated)
            << "cut to " << length << " bytes";
    }
}

TEST(ReplayFile, NoSingleBitFlipIsRead) {
    const std::string good = encodeReplay(sampleReplay());
    for (size_t at = 0; at < good.size(); ++at) {
        for (int bit = 0; bit < 8; ++bit) {
            std::string b = good;
            b[at] = static_cast<char>(b[at] ^ (1 << bit));
            Replay read;
            // These are 1088 flips, those in the checksum itself included. The status is left
            // open, since a flip in the magic or the version can be refused for that instead.
            EXPECT_NE(decodeReplay(b, &read), ReplayRead) << "byte " << at << " bit " << bit;
        }
    }
}

TEST(ReplayFile, EachRefusalHasItsOwnWords) {
    const int statuses[] = {ReplayBadMagic,    ReplayNewerVersion, ReplayTruncated,
                            ReplayBadChecksum, ReplayBadLengths,   ReplayBadValues};
    for (int a : statuses) {
        for (int b : statuses) {
            if (a != b) {
                EXPECT_STRNE(replayStatusText(a), replayStatusText(b));
            }
        }
    }
    EXPECT_STREQ(replayStatusText(ReplayBadMagic), "not a Trimarble recording");
    EXPECT_STREQ(replayStatusText(ReplayTruncated), "truncated");
}

// A version-1 file's keys become player 1's actions through the default
// bindings, frame by frame: what matters is what the keys hold together.
TEST(ReplayFile, ReadsVersionOneKeysAsPlayerOnesActions) {
    struct Case {
        const char* what;
        std::vector<V1Change> keys;
        // held is the whole set from that frame on and not just what was added: with Right down,
        // pressing keypad 2 gives Right and Down together.
        std::vector<ActionChange> actions;
    };
    const uint32_t swapConfirm = bits({Action::Swap, Action::Confirm});
    // An action change comes out where the set held at the end of a frame differs from the one
    // before. In the Pause case, frame 1 lets go of P and presses Pause, so the set stays the same
    // and nothing is written; a press and its release within one frame vanish likewise. Two keys
    // of one action hold it until both are up.
    const Case cases[] = {
        {"an arrow pressed and released",
         {{0, KeyLeft, 1}, {2, KeyLeft, 0}},
         {{0, 0, bits({Action::Left})}, {2, 0, 0}}},
        {"keypad and arrows hold the same moves",
         {{0, KeyPad4, 1}, {1, KeyPad6, 1}, {1, KeyPad4, 0}, {2, KeyPad2, 1}},
         {{0, 0, bits({Action::Left})},
          {1, 0, bits({Action::Right})},
          {2, 0, bits({Action::Right, Action::Down})}}},
        {"space and keypad 5 swap and confirm",
         {{0, KeySpace, 1}, {1, KeyPad5, 1}},
         {{0, 0, swapConfirm}}},
        {"one of two keys of an action let go changes nothing",
         {{0, KeyLeft, 1}, {1, KeyPad4, 1}, {2, KeyLeft, 0}, {3, KeyPad4, 0}},
         {{0, 0, bits({Action::Left})}, {3, 0, 0}}},
        {"Enter and keypad Enter confirm",
         {{0, KeyEnter, 1}, {0, KeyPadEnter, 1}},
         {{0, 0, bits({Action::Confirm})}}},
        {"P and Pause pause, F1 shows the card",
         {{0, KeyP, 1}, {1, KeyP, 0}, {1, KeyPause, 1}, {2, KeyF1, 1}},
         {{0, 0, bits({Action::Pause})}, {2, 0, bits({Action::Pause, Action::Help})}}},
        {"a controller's B only swaps",
         {{0, 253, 1}, {1, 253, 0}},
         {{0, 0, bits({Action::Swap})}, {1, 0, 0}}},
        {"a controller's Start pauses and confirms",
         {{0, 254, 1}},
         {{0, 0, bits({Action::Pause, Action::Confirm})}}},
        {"the focus passes as it is",
         {{1, 0, 1}, {1, KeyDown, 1}, {3, 0, 0}},
         {{1, Focus, 1}, {1, 0, bits({Action::Down})}, {3, Focus, 0}}},
        {"a press and its release in one frame", {{1, KeySpace, 1}, {1, KeySpace, 0}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = v1File({0.02f, 0.02f, 0.03f, 0.04f}, c.keys, 42);
        Replay read;
        ASSERT_EQ(decodeReplay(file, &read), ReplayRead);
        EXPECT_EQ(read.seed, 42u);
        EXPECT_EQ(read.finalScore, 17);
        EXPECT_EQ(read.frameDts.size(), 4u);
        // Has to stop on a wrong size, as the loop indexes read.changes by the expected ones.
        ASSERT_EQ(read.changes.size(), c.actions.size());
        for (size_t i = 0; i < c.actions.size(); ++i) {
            EXPECT_EQ(read.changes[i].frame, c.actions[i].frame) << "change " << i;
            EXPECT_EQ(read.changes[i].player, c.actions[i].player) << "change " << i;
            EXPECT_EQ(read.changes[i].held, c.actions[i].held) << "change " << i;
        }
        EXPECT_EQ(replayRoundTripFault(file), "");
        // Written again, it is a version-2 file of the same recording.
        const std::string written = encodeReplay(read);
        EXPECT_EQ(written[8], 2);
        Replay again;
        ASSERT_EQ(decodeReplay(written, &again), ReplayRead);
        expectSame(again, read);
    }
}

TEST(WellDigest, TellsWellsApart) {
    Board empty;
    Board one;
    // The first three numbers are column, row and colour. The wells other and colour differ from
    // this one in just the column or just the colour.
    one.placeBall(0, 10, 1, 0);
    Board other;
    other.placeBall(2, 10, 1, 0);
    Board colour;
    colour.placeBall(0, 10, 2, 0);
    Board same;
    same.placeBall(0, 10, 1, 0);
    // These are two separate boards filled alike, so the digest must depend on what lies in the
    // well and not on the object.
    EXPECT_EQ(wellDigest(one), wellDigest(same));
    EXPECT_NE(wellDigest(empty), wellDigest(one));
    EXPECT_NE(wellDigest(one), wellDigest(other));
    EXPECT_NE(wellDigest(one), wellDigest(colour));
}

// The fuzzer's seeds: each file's name starts with what reading it answers,
// and each holds what the fuzzer checks of any input.
TEST(ReplayFile, ReadsEachSeedFileAsItsNameSays) {
    const std::map<std::string, int> expected = {
        {"good", ReplayRead},
        {"magic", ReplayBadMagic},
        {"newer", ReplayNewerVersion},
        {"truncated", ReplayTruncated},
        {"checksum", ReplayBadChecksum},
        {"lengths", ReplayBadLengths},
        {"values", ReplayBadValues},
    };
    std::map<int, int> seen;
    for (const auto& entry : std::filesystem::directory_iterator(TRIMARBLE_REPLAY_SEEDS)) {
        if (entry.path().extension() != ".replay") {
            continue;
        }
        const std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        // The kind is the name up to the first dash. With no dash the whole name, ending included,
        // is looked up, which matches nothing and fails the test.
        auto kind = expected.find(name.substr(0, name.find('-')));
        ASSERT_NE(kind, expected.end()) << "a seed named for no status";
        std::ifstream in(entry.path(), std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        int status = 0;
        EXPECT_EQ(replayRoundTripFault(bytes, &status), "");
        EXPECT_EQ(status, kind->second);
        ++seen[kind->second];
    }
    EXPECT_EQ(seen.size(), expected.size()) << "a seed of every kind";
}

// Each mode a game can be played in is written and read back; a mode no game
// has is refused.
TEST(ReplayFile, KeepsTheModeInTheFlags) {
    // The flags word at offset 10 carries the mode. A versus mode adds a number from 0 to 5, and
    // both ends are tried here.
    const uint16_t modes[] = {Replay::SoloMode, Replay::TimeAttackMode, Replay::VersusMode | 0,
                              Replay::VersusMode | 5};
    for (uint16_t mode : modes) {
        Replay sample = sampleReplay();
        sample.mode = mode;
        Replay read;
        ASSERT_EQ(ReplayRead, decodeReplay(encodeReplay(sample), &read)) << mode;
        EXPECT_EQ(mode, read.mode);
        EXPECT_EQ(mode == Replay::TimeAttackMode, read.isTimeAttack());
        EXPECT_EQ((mode & Replay::VersusMode) != 0, read.isVersus());
    }
    // Time attack takes neither of these extra bits, 0x400 alone is no mode, and 6 is the first
    // number too high for versus.
    const uint16_t badModes[] = {Replay::TimeAttackMode | 1, Replay::TimeAttackMode | 0x100, 0x400,
                                 Replay::VersusMode | 6};
    for (uint16_t mode : badModes) {
        std::string bytes = encodeReplay(sampleReplay());
        // The mode is patched in after encoding, low byte first, so the refusal comes from the
        // reader and does not depend on how the encoder treats such a mode.
        bytes[10] = static_cast<char>(mode & 0xFF);
        bytes[11] = static_cast<char>(mode >> 8);
        Replay read;
        EXPECT_EQ(ReplayBadValues, decodeReplay(resealed(bytes), &read)) << mode;
    }
}
