#include "platform/InputState_internal.h"

#include <SDL.h>

#include <cstring>

#include "platform/EnterHold_internal.h"
#include "platform/KeyCodes_internal.h"

namespace {

// The value both axes take when there is no reading.
constexpr int noReading = 35535;

unsigned char keyStates[256] = {};
// Program-wide like the snapshot it edits.
EnterHold enterHold;

SDL_Joystick* asJoystick(void* p) {
    return static_cast<SDL_Joystick*>(p);
}

SDL_Haptic* asHaptic(void* p) {
    return static_cast<SDL_Haptic*>(p);
}

// SDL's axes run -32768..32767; ours 0..65535 with the centre at 32768.
int axisValue(Sint16 sdlValue) {
    return static_cast<int>(sdlValue) + 32768;
}

}  // namespace

InputState::InputState() {
    createDevices();
}

InputState::~InputState() {
    releaseDevices();
}

// --- devices ---

void InputState::createDevices() {
    // The keyboard needs nothing of its own: SDL keeps its state while video is
    // up. The joystick is optional; any failure just leaves it out.
    if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) != 0) {
        return;
    }
    joystickSubsystem = true;
    if (SDL_NumJoysticks() < 1) {
        return;
    }
    joystick = SDL_JoystickOpen(0);
    if (joystick) {
        createForceEffect();
    }
}

// A force-feedback stick gets its self-centring spring switched off and a
// constant force of magnitude 0, so that it rests free in the player's hand.
void InputState::createForceEffect() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) {
        return;
    }
    SDL_Haptic* device = SDL_HapticOpenFromJoystick(asJoystick(joystick));
    if (!device) {
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
        return;
    }
    haptic = device;
    unsigned int features = SDL_HapticQuery(device);
    if (features & SDL_HAPTIC_AUTOCENTER) {
        SDL_HapticSetAutocenter(device, 0);
    }
    if (features & SDL_HAPTIC_GAIN) {
        SDL_HapticSetGain(device, 100);
    }
    if (!(features & SDL_HAPTIC_CONSTANT)) {
        return;
    }
    SDL_HapticEffect parameters;
    std::memset(&parameters, 0, sizeof parameters);
    parameters.type = SDL_HAPTIC_CONSTANT;
    parameters.constant.direction.type = SDL_HAPTIC_CARTESIAN;
    parameters.constant.length = SDL_HAPTIC_INFINITY;
    parameters.constant.level = 0;
    effect = SDL_HapticNewEffect(device, &parameters);
}

void InputState::releaseDevices() {
    if (haptic) {
        if (effect >= 0) {
            SDL_HapticDestroyEffect(asHaptic(haptic), effect);
        }
        SDL_HapticClose(asHaptic(haptic));
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    effect = -1;
    haptic = nullptr;
    if (joystick) {
        SDL_JoystickClose(asJoystick(joystick));
        joystick = nullptr;
    }
    if (joystickSubsystem) {
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
        joystickSubsystem = false;
    }
}

int InputState::acquireDevices() {
    if (haptic && effect >= 0) {
        SDL_HapticRunEffect(asHaptic(haptic), effect, 1);
    }
    return 1;
}

// --- keyboard ---

int InputState::pollKeyboard() {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) {
        return 0;
    }
    int count = 0;
    const Uint8* held = SDL_GetKeyboardState(&count);
    if (!held) {
        return 0;
    }
    std::memset(keyStates, 0, sizeof keyStates);
    for (int scancode = 0; scancode < count; ++scancode) {
        int code = keyCodeForScancode(scancode);
        if (code != 0 && held[scancode]) {
            keyStates[code] = 0x80;
        }
    }
    enterHold.apply(keyStates);
    return 1;
}

int InputState::isKeyDown(int scanCode) {
    if (scanCode < 0 || scanCode > 255) {
        return 0;
    }
    return (keyStates[scanCode] & 0x80) ? 1 : 0;
}

// --- joystick ---

int InputState::getJoystickAxes(int* x, int* y) {
    *x = noReading;
    *y = noReading;
    if (!joystick) {
        return 1;
    }
    SDL_Joystick* stick = asJoystick(joystick);
    SDL_JoystickUpdate();
    if (!SDL_JoystickGetAttached(stick)) {
        return 0;
    }
    *x = axisValue(SDL_JoystickGetAxis(stick, 0));
    *y = axisValue(SDL_JoystickGetAxis(stick, 1));
    return 1;
}
