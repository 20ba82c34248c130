#pragma once

#include "core/Bindings.h"
#include "core/KeyCode.h"
#include "tests/game/ScriptedKeys.h"

// Scripted keys in which the codes the platform gives a controller's B and
// Start (KeyControllerB, KeyControllerStart) hold what the bindings give
// those buttons, as an application with one controller for player 1 answers.
class PadCodeKeys : public ScriptedKeys {
public:
    ActionSet actionsHeld(int player) override {
        ActionSet held = ScriptedKeys::actionsHeld(player);
        if (player != 0) {
            return held;
        }
        uint32_t buttons = 0;
        if (isKeyDown(KeyControllerB)) {
            buttons |= buttonBit(ControllerButton::B);
        }
        if (isKeyDown(KeyControllerStart)) {
            buttons |= buttonBit(ControllerButton::Start);
        }
        return held | Bindings::defaults().controllerActions(buttons);
    }
};
