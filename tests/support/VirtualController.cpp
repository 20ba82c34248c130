/*
 * Attaches a virtual joystick to SDL and keeps it open, because states are set through the open
 * handle. Construction goes from subsystem to device to handle, and a failure at any step leaves
 * the handle null, which makes the setters answer false and unplug() do nothing. The destructor
 * unplugs before it gives back the subsystem reference.
 */
#include "tests/support/VirtualController.h"

#include <SDL.h>

namespace {

SDL_Joystick* asJoystick(void* p) {
    return static_cast<SDL_Joystick*>(p);
}

}  // namespace

VirtualController::VirtualController() {
    // Our own hold on the subsystem: an InputState closing its controllers
    // must not take the virtual device away with the last reference.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        return;
    }
    subsystem = true;
    int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index < 0) {
        return;
    }
    joystick = SDL_JoystickOpen(index);
    if (joystick) {
        instance = SDL_JoystickInstanceID(asJoystick(joystick));
    }
}

VirtualController::~VirtualController() {
    unplug();
    if (subsystem) {
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }
}

bool VirtualController::setButton(int button, bool held) {
    return joystick &&
           SDL_JoystickSetVirtualButton(asJoystick(joystick), button, held ? 1 : 0) == 0;
}

bool VirtualController::setAxis(int axis, int value) {
    return joystick &&
           SDL_JoystickSetVirtualAxis(asJoystick(joystick), axis, static_cast<Sint16>(value)) == 0;
}

void VirtualController::unplug() {
    if (!joystick) {
        return;
    }
    // Detaching takes a device index, which can shift as other controllers come and go, so the
    // current one is found by the instance id.
    for (int index = 0; index < SDL_NumJoysticks(); ++index) {
        if (SDL_JoystickGetDeviceInstanceID(index) == instance) {
            SDL_JoystickDetachVirtual(index);
            break;
        }
    }
    SDL_JoystickClose(asJoystick(joystick));
    joystick = nullptr;
}
