#pragma once

#include <cstdint>

// The play screen and its recordings still ask for keys by code. Until they
// read actions, player 1's controllers hold there the keys they always held:
// the D-pad (or the stick) the arrows, A space, and B and Start the codes
// KeyControllerB and KeyControllerStart. Owners answer isKeyDown with the
// keyboard's keys and these. Every other screen reads actions.
int controllerHoldsKey(uint32_t buttonsDown, int keyCode);
