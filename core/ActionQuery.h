#pragma once

#include "core/ActionSet.h"

// Actions by player, as the bindings make them of the keys and controller
// buttons held.
class ActionQuery {
public:
    // What player (0 for player 1, below MaxPlayers) holds now; empty for any
    // other number.
    virtual ActionSet actionsHeld(int player) = 0;

protected:
    ~ActionQuery() = default;
};
