#pragma once

#include <cstdint>
#include <vector>

class Board;

// One change of a key the play screen reads, or of the window's focus.
struct KeyChange {
    uint32_t frame = 0;  // index of the update it applies to (0 = first update after enter)
    uint16_t key = 0;    // a key code (core/KeyCode.h), or Replay::FocusKey
    uint8_t down = 0;    // 1 pressed, 0 released; for FocusKey 1 = the window lost the focus
};

// Everything that decides one game: the seed of its pair colours, each
// update's dt and the changes of the keys and the focus the game read. Played
// back through a fresh play screen, it makes the same game on any machine.
class Replay {
public:
    static constexpr uint16_t FocusKey = 0;

    uint32_t seed = 0;               // the pair colours' seed of this game
    std::vector<float> frameDts;     // one dt per update, in order, in seconds
    std::vector<KeyChange> changes;  // in frame order
    int32_t finalScore = 0;          // what the game came to at its end
    uint64_t wellDigest = 0;         // wellDigest(board) at its end

    // Back to an empty recording (seed 0, no frames).
    void clear();
};

// The keys the play screen reads (pair control, pause, card, confirm), in a
// fixed order; a recording holds changes of these and of the focus only.
extern const uint16_t GameKeys[];
extern const int GameKeyCount;

// 1 when key is one of GameKeys.
int isGameKey(uint16_t key);

// FNV-1a 64 over the well's cells: equal wells give equal digests.
uint64_t wellDigest(const Board& board);
