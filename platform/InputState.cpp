#include "platform/InputState_internal.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/Bindings.h"
#include "platform/EnterHold_internal.h"
#include "platform/KeyCodes_internal.h"

namespace {

// The value both axes take when there is no reading.
constexpr int NoReading = 35535;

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

SDL_GameController* asPad(void* p) {
    return static_cast<SDL_GameController*>(p);
}

// --- controller mapping ---
//
// A controller's buttons as the bindings name them; the stick holds the D-pad
// directions. The stick holds a direction once pushed past 40% of its travel
// and lets go below 30%: a stick resting near the threshold does not chatter,
// which the game's key repeat would turn into a stream of fresh presses.

struct ButtonMapping {
    SDL_GameControllerButton button;
    ControllerButton held;
};

const ButtonMapping ButtonMappings[] = {
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, ControllerButton::DpadLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, ControllerButton::DpadRight},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, ControllerButton::DpadDown},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, ControllerButton::DpadUp},
    {SDL_CONTROLLER_BUTTON_A, ControllerButton::A},
    {SDL_CONTROLLER_BUTTON_B, ControllerButton::B},
    {SDL_CONTROLLER_BUTTON_START, ControllerButton::Start},
    {SDL_CONTROLLER_BUTTON_Y, ControllerButton::Y},
    {SDL_CONTROLLER_BUTTON_BACK, ControllerButton::Back},
    {SDL_CONTROLLER_BUTTON_X, ControllerButton::X},
};

constexpr int StickPressTravel = 13107;   // 40% of 32767
constexpr int StickReleaseTravel = 9830;  // 30%

// One bit per stick direction, with the D-pad button it holds. Travel is
// measured towards the direction: SDL's y grows downwards.
struct StickDirection {
    int bit;
    ControllerButton held;
    SDL_GameControllerAxis axis;
    int sign;
};

const StickDirection StickDirections[] = {
    {1, ControllerButton::DpadLeft, SDL_CONTROLLER_AXIS_LEFTX, -1},
    {2, ControllerButton::DpadRight, SDL_CONTROLLER_AXIS_LEFTX, 1},
    {4, ControllerButton::DpadUp, SDL_CONTROLLER_AXIS_LEFTY, -1},
    {8, ControllerButton::DpadDown, SDL_CONTROLLER_AXIS_LEFTY, 1},
};

bool stickHolds(bool wasHeld, int travel) {
    return travel > (wasHeld ? StickReleaseTravel : StickPressTravel);
}

// SDL's event watch: called as events are queued, from whichever thread
// queues them. Raises the InputState's flag for a device to look at.
int noteDeviceChange(void* devicesChanged, SDL_Event* event) {
    if (event->type == SDL_JOYDEVICEADDED || event->type == SDL_CONTROLLERDEVICEADDED ||
        event->type == SDL_CONTROLLERDEVICEREMAPPED) {
        static_cast<std::atomic<bool>*>(devicesChanged)->store(true);
    }
    return 1;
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
    // The controllers stand apart from the joystick below: a failure on the
    // joystick's way, which ends this early, leaves them working.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
        controllerSubsystem = true;
        SDL_AddEventWatch(noteDeviceChange, &devicesChanged);
        openNewControllers();
    }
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
    if (controllerSubsystem) {
        SDL_DelEventWatch(noteDeviceChange, &devicesChanged);
        for (Controller& controller : controllers) {
            if (controller.pad) {
                SDL_GameControllerClose(asPad(controller.pad));
            }
            controller = Controller();
        }
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        controllerSubsystem = false;
    }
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

int InputState::anyInputHeld() const {
    for (unsigned char state : keyStates) {
        if (state & 0x80) {
            return 1;
        }
    }
    for (const Controller& controller : controllers) {
        if (controller.pad && controller.buttons != 0) {
            return 1;
        }
    }
    return 0;
}

// --- controllers ---

int InputState::isReadByState(unsigned int eventType) {
    // Joystick and controller events share one block of SDL's event numbers.
    return eventType >= SDL_JOYAXISMOTION && eventType < SDL_FINGERDOWN ? 1 : 0;
}

int InputState::controllerCount() const {
    int count = 0;
    for (const Controller& controller : controllers) {
        count += controller.pad ? 1 : 0;
    }
    return count;
}

int InputState::controllersOf(int player) const {
    int count = 0;
    for (const Controller& controller : controllers) {
        count += controller.pad && controller.player == player ? 1 : 0;
    }
    return count;
}

uint32_t InputState::controllerButtons(int player) const {
    uint32_t buttons = 0;
    for (const Controller& controller : controllers) {
        if (controller.pad && controller.player == player && player >= 0) {
            buttons |= controller.buttons;
        }
    }
    return buttons;
}

int InputState::freePlayer() const {
    for (int player = 0; player < MaxPlayers; ++player) {
        if (controllersOf(player) == 0) {
            return player;
        }
    }
    return -1;
}

void InputState::openNewControllers() {
    int devices = SDL_NumJoysticks();
    for (int index = 0; index < devices; ++index) {
        if (!SDL_IsGameController(index)) {
            continue;
        }
        SDL_JoystickID instance = SDL_JoystickGetDeviceInstanceID(index);
        Controller* freeSlot = nullptr;
        bool known = false;
        for (Controller& controller : controllers) {
            if (controller.pad && controller.instance == instance) {
                known = true;
            } else if (!controller.pad && !freeSlot) {
                freeSlot = &controller;
            }
        }
        if (known || !freeSlot) {
            continue;
        }
        if (SDL_GameController* pad = SDL_GameControllerOpen(index)) {
            freeSlot->pad = pad;
            freeSlot->instance = instance;
            freeSlot->stick = 0;
            freeSlot->buttons = 0;
            freeSlot->player = freePlayer();
        }
    }
}

void InputState::closeDetachedControllers() {
    for (Controller& controller : controllers) {
        if (controller.pad && !SDL_GameControllerGetAttached(asPad(controller.pad))) {
            SDL_GameControllerClose(asPad(controller.pad));
            controller = Controller();
            // A controller left out for want of a slot may take this one.
            devicesChanged = true;
        }
    }
}

int InputState::pollControllers() {
    if (!controllerSubsystem) {
        return 0;
    }
    closeDetachedControllers();
    if (devicesChanged.exchange(false)) {
        openNewControllers();
    }
    for (Controller& controller : controllers) {
        if (controller.pad) {
            readController(controller);
        }
    }
    return 1;
}

int InputState::pollControllersForChange() {
    Controller before[MaxControllers];
    std::copy(std::begin(controllers), std::end(controllers), std::begin(before));
    pollControllers();
    for (int i = 0; i < MaxControllers; ++i) {
        if (controllers[i].pad != before[i].pad || controllers[i].buttons != before[i].buttons) {
            return 1;
        }
    }
    return 0;
}

void InputState::readController(Controller& controller) {
    SDL_GameController* pad = asPad(controller.pad);
    uint32_t buttons = 0;
    for (const ButtonMapping& mapping : ButtonMappings) {
        if (SDL_GameControllerGetButton(pad, mapping.button)) {
            buttons |= buttonBit(mapping.held);
        }
    }
    int stick = 0;
    for (const StickDirection& direction : StickDirections) {
        int travel =
            direction.sign * static_cast<int>(SDL_GameControllerGetAxis(pad, direction.axis));
        if (stickHolds((controller.stick & direction.bit) != 0, travel)) {
            stick |= direction.bit;
            buttons |= buttonBit(direction.held);
        }
    }
    controller.stick = stick;
    controller.buttons = buttons;
}

// --- joystick ---

int InputState::getJoystickAxes(int* x, int* y) {
    *x = NoReading;
    *y = NoReading;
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
