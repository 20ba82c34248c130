/*
 * Answers whether a controller's held buttons stand for a given key code, by scanning a fixed
 * table of button and key pairs. Y, Back and X have no row, so they never hold a key here.
 */
#include "core/ControllerKeys.h"

#include "core/Bindings.h"
#include "core/KeyCode.h"

namespace {

struct ButtonKey {
    ControllerButton button;
    int key;
};

const ButtonKey buttonKeys[] = {
    {ControllerButton::DpadLeft, KeyLeft},
    {ControllerButton::DpadRight, KeyRight},
    {ControllerButton::DpadDown, KeyDown},
    {ControllerButton::DpadUp, KeyUp},
    {ControllerButton::A, KeySpace},
    {ControllerButton::B, KeyControllerB},
    {ControllerButton::Start, KeyControllerStart},
};

}  // namespace

int controllerHoldsKey(uint32_t buttonsDown, int keyCode) {
    for (const ButtonKey& pair : buttonKeys) {
        if (pair.key == keyCode && (buttonsDown & buttonBit(pair.button))) {
            return 1;
        }
    }
    return 0;
}
