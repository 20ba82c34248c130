#pragma once

#include "core/KeyboardQuery.h"
#include "core/RefCounted.h"
#include "platform/JoystickQuery.h"

// The keyboard snapshot and the joystick. The window creates exactly one when
// it opens, refreshes the keyboard snapshot once per pumped message, has the
// devices re-acquired whenever its focus changes, and deletes it with itself.
//
// The snapshot is program-wide: 256 bytes by key code (set-1 make code, +128
// for extended keys), bit 7 set for a key held at the last poll. It is all
// clear at program start and outlives the InputState.
class InputState : public RefCounted, public JoystickQuery, public KeyboardQuery {
public:
    // Opens the first joystick, if there is one, with its zero-force effect.
    InputState();
    ~InputState() override;
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // Takes the devices (again): starts the joystick's effect; 1.
    int acquireDevices();
    // Copies the keyboard's state into the snapshot; 1 when it was read, 0
    // when there is no keyboard (the snapshot then keeps its last contents).
    int pollKeyboard();

    // 1 when bit 7 of the snapshot is set for this code; 0 outside 0..255.
    int isKeyDown(int scanCode) override;
    int getJoystickAxes(int* x, int* y) override;

    // Whether a joystick was found, and whether its zero-force effect exists.
    bool hasJoystick() const { return joystick != nullptr; }
    bool hasForceEffect() const { return effect >= 0; }

private:
    void createDevices();
    void createForceEffect();
    void releaseDevices();

    void* joystick = nullptr;  // SDL_Joystick
    void* haptic = nullptr;    // SDL_Haptic
    int effect = -1;           // the haptic effect's id, -1 when none
    bool joystickSubsystem = false;
};
