#pragma once

#include <cstdint>

// What a player asks of the game, whatever key or button asked it. Screens and
// the rules read actions, never key codes; the bindings (core/Bindings.h) say
// which keys and controller buttons hold which action for which player.
enum class Action : uint8_t {
    Left,
    Right,
    Up,
    Down,
    Swap,     // the falling pair's colours change places
    Confirm,  // a menu item; leaving game over
    Pause,
    Help,   // the key card
    Music,  // music off and on
    Quieter,
    Louder,
    FullScreen,
    Quit,
    Retry,  // a puzzle starts again from its prepared well
    Back,   // a puzzle screen goes back to the one before it
    Guide,  // the landing guide off and on
    Skip,   // the lesson goes on to its next step
    Count
};

// The players one machine can hold: player 1 is 0.
constexpr int MaxPlayers = 2;

// A set of actions, one bit each: what one player holds in one frame.
class ActionSet {
public:
    constexpr ActionSet() = default;
    constexpr explicit ActionSet(uint32_t bits) : bits(bits) {}

    constexpr bool has(Action action) const { return (bits & bitOf(action)) != 0; }
    void add(Action action) { bits |= bitOf(action); }
    void remove(Action action) { bits &= ~bitOf(action); }
    constexpr bool empty() const { return bits == 0; }
    constexpr uint32_t toBits() const { return bits; }

    ActionSet& operator|=(ActionSet other) {
        bits |= other.bits;
        return *this;
    }
    friend constexpr ActionSet operator|(ActionSet a, ActionSet b) {
        return ActionSet(a.bits | b.bits);
    }
    friend constexpr bool operator==(ActionSet a, ActionSet b) { return a.bits == b.bits; }
    friend constexpr bool operator!=(ActionSet a, ActionSet b) { return a.bits != b.bits; }

    static constexpr uint32_t bitOf(Action action) { return 1u << static_cast<unsigned>(action); }

private:
    uint32_t bits = 0;
};

static_assert(static_cast<unsigned>(Action::Count) <= 32, "an ActionSet holds 32 actions");
