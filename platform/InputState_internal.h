#pragma once

#include <atomic>

#include "core/KeyboardQuery.h"
#include "core/RefCounted.h"
#include "platform/JoystickQuery.h"

// The keyboard snapshot, the game controllers and the joystick. The window
// creates exactly one when it opens, refreshes the snapshot once per pumped
// message, has the devices re-acquired whenever its focus changes, and deletes
// it with itself.
//
// The keyboard's part of the snapshot is program-wide: 256 bytes by key code
// (set-1 make code, +128 for extended keys), bit 7 set for a key held at the
// last poll. It is all clear at program start and outlives the InputState.
// The controllers' part belongs to the InputState; a key reads as held when
// the keyboard or any controller holds it.
//
// Controllers may come and go at any time: one plugged in is opened at the
// next poll, one pulled out is closed and whatever it held is let go.
class InputState : public RefCounted, public JoystickQuery, public KeyboardQuery {
public:
    // Opens the first joystick, if there is one, with its zero-force effect,
    // and every game controller already plugged in.
    InputState();
    ~InputState() override;
    InputState(const InputState&) = delete;
    InputState& operator=(const InputState&) = delete;

    // Takes the devices (again): starts the joystick's effect; 1.
    int acquireDevices();
    // Copies the keyboard's state into the snapshot; 1 when it was read, 0
    // when there is no keyboard (the snapshot then keeps its last contents).
    int pollKeyboard();
    // Opens controllers plugged in and closes those pulled out since the last
    // call, then reads the buttons and sticks of every open one as SDL took
    // them at its last event pump; 1, or 0 without a controller subsystem.
    int pollControllers();

    // 1 when the keyboard or a controller holds this code; 0 outside 0..255.
    int isKeyDown(int scanCode) override;
    int getJoystickAxes(int* x, int* y) override;

    // Whether a joystick was found, and whether its zero-force effect exists.
    bool hasJoystick() const { return joystick != nullptr; }
    bool hasForceEffect() const { return effect >= 0; }
    // How many game controllers are open.
    int controllerCount() const;

    // 1 for SDL's joystick and controller event types (SDL_Event::type). Their
    // state is read by pollControllers, so the window's pump takes such events
    // on the way to the next message instead of spending a frame on each.
    static int isReadByState(unsigned int eventType);

    // More controllers than this are left unopened.
    static constexpr int maxControllers = 8;

private:
    struct Controller {
        void* pad = nullptr;  // SDL_GameController
        int instance = -1;    // SDL_JoystickID
        int stick = 0;        // the stick directions held, one bit each
    };

    void createDevices();
    void createForceEffect();
    void releaseDevices();
    void openNewControllers();
    void closeDetachedControllers();
    void readController(Controller& controller);

    void* joystick = nullptr;  // SDL_Joystick
    void* haptic = nullptr;    // SDL_Haptic
    int effect = -1;           // the haptic effect's id, -1 when none
    bool joystickSubsystem = false;
    bool controllerSubsystem = false;

    Controller controllers[maxControllers];
    unsigned char controllerKeys[256] = {};
    // Set by SDL's event watch when a device was added or remapped, possibly
    // from another thread; the next poll looks for new controllers.
    std::atomic<bool> devicesChanged{false};
};
