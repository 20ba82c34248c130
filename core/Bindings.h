#pragma once

#include <cstdint>
#include <vector>

#include "core/ActionSet.h"

class KeyboardQuery;

// A game controller's buttons as the bindings name them. The platform folds
// the left stick into the D-pad directions.
enum class ControllerButton : uint8_t {
    DpadLeft,
    DpadRight,
    DpadUp,
    DpadDown,
    A,
    B,
    Start,
    Y,
    Back,
    X,
    Count
};

// Which keys and controller buttons hold which action for which player: a
// table of data. A key or button may hold several actions (space swaps in play
// and confirms on the title), and several keys may hold one action.
// Controllers are not bound to a player here: each controller plays for the
// player it is assigned to, and its buttons hold the actions of buttonRows.
class Bindings {
public:
    struct KeyRow {
        uint16_t key = 0;  // a key code (core/KeyCode.h)
        uint8_t player = 0;
        Action action = Action::Count;
    };
    struct ButtonRow {
        ControllerButton button = ControllerButton::Count;
        Action action = Action::Count;
    };

    // The game's own keys: the keyboard is player 1's, with the arrows and
    // the keypad for the pair and the menu; a second player at the same
    // keyboard has A, D, S and W (swap) under the left hand.
    static const Bindings& defaults();

    // The actions player holds on the keyboard keys.
    ActionSet keyboardActions(KeyboardQuery& keys, int player) const;
    // The actions a controller holds with these buttons down (bit
    // 1 << ControllerButton each).
    ActionSet controllerActions(uint32_t buttonsDown) const;

    std::vector<KeyRow> keyRows;
    std::vector<ButtonRow> buttonRows;
};

constexpr uint32_t buttonBit(ControllerButton button) {
    return 1u << static_cast<unsigned>(button);
}
