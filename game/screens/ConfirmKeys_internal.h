#pragma once

#include "core/KeyboardQuery.h"

// The keys that confirm on the title and leave game over: space, keypad 5,
// either Enter and a controller's Start. Never a controller's B, the swap
// button in play.
bool confirmKeyHeld(KeyboardQuery& keys);
