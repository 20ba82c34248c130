#pragma once

#include <cstdint>
#include <vector>

#include "core/ActionSet.h"

class Board;

// One change of what a player holds, or of the window's focus, from one
// update on.
struct ActionChange {
    uint32_t frame = 0;  // index of the update it applies to (0 = first update after enter)
    uint8_t player = 0;  // 0 for player 1, below MaxPlayers; Replay::FocusPlayer for the focus
    uint32_t held = 0;   // the player's ActionSet bits; for the focus 1 = the window lost it
};

// Everything that decides one game: the seed of its pair colours, each
// update's dt and the changes of the actions and the focus the game read.
// Played back through a fresh play screen, it makes the same game on any
// machine.
class Replay {
public:
    static constexpr uint8_t FocusPlayer = 0xFF;
    // The actions a recording holds: those the play screen reads.
    static constexpr ActionSet ActionsKept =
        ActionSet(ActionSet::bitOf(Action::Left) | ActionSet::bitOf(Action::Right) |
                  ActionSet::bitOf(Action::Down) | ActionSet::bitOf(Action::Swap) |
                  ActionSet::bitOf(Action::Confirm) | ActionSet::bitOf(Action::Pause) |
                  ActionSet::bitOf(Action::Help));

    // What was played: SoloMode (the endless game), TimeAttackMode (the game
    // against the clock, PlayRules::startTimeAttack), or VersusMode with the
    // opponent in its low bits (the computer's level 1 to 5, or 0 for two
    // players). A versus
    // recording's actions are the left side's (player 0) and the right
    // side's (player 1), the computer's included.
    static constexpr uint16_t SoloMode = 0;
    static constexpr uint16_t VersusMode = 0x100;
    static constexpr uint16_t TimeAttackMode = 0x200;
    static constexpr uint16_t OpponentMask = 0xFF;
    static constexpr int MaxOpponent = 5;
    uint16_t mode = SoloMode;
    static constexpr bool isMode(uint16_t mode) {
        return mode == SoloMode || mode == TimeAttackMode ||
               ((mode & ~OpponentMask) == VersusMode && (mode & OpponentMask) <= MaxOpponent);
    }
    bool isVersus() const { return (mode & VersusMode) != 0; }
    bool isTimeAttack() const { return mode == TimeAttackMode; }

    uint32_t seed = 0;                  // the pair colours' seed of this game
    std::vector<float> frameDts;        // one dt per update, in order, in seconds
    std::vector<ActionChange> changes;  // in frame order
    int32_t finalScore = 0;             // what the game came to at its end
    uint64_t wellDigest = 0;            // wellDigest(board) at its end

    // Back to an empty recording (seed 0, no frames).
    void clear();
};

// FNV-1a 64 over the well's cells: equal wells give equal digests.
uint64_t wellDigest(const Board& board);
