/*
 * Answers whether a confirm key is down now, not whether it was freshly pressed.
 */
#include "game/screens/ConfirmKeys_internal.h"

#include "core/KeyCode.h"

bool confirmKeyHeld(KeyboardQuery& keys) {
    return keys.isKeyDown(KeyPad5) || keys.isKeyDown(KeySpace) || keys.isKeyDown(KeyEnter) ||
           keys.isKeyDown(KeyPadEnter) || keys.isKeyDown(KeyControllerStart);
}
