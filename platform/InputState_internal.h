#pragma once

#include <atomic>
#include <cstdint>

#include "core/KeyboardQuery.h"
#include "core/RefCounted.h"
#include "platform/JoystickQuery.h"

// The keyboard snapshot, the game controllers and the joystick. The window
// creates exactly one when it opens, refreshes the snapshot once per pumped
// message, has the devices re-acquired whenever its focus changes, and deletes
// it with itself.
//
// The keyboard snapshot is program-wide: 256 bytes by key code (set-1 make
// code, +128 for extended keys), bit 7 set for a key held at the last poll.
// It is all clear at program start and outlives the InputState.
//
// Each controller keeps its own buttons (ControllerButton bits, the left stick
// folded into the D-pad) and plays for one player, so that two people on two
// controllers never press each other's keys:
//   - a controller takes the lowest player slot free when it is opened: the
//     first one plugged in plays for player 1 (0), the next for player 2, and
//     so on up to MaxPlayers;
//   - one pulled out frees its player's slot; the next controller opened
//     takes it, and the controllers already open keep the players they have;
//   - controllers opened while every slot is taken play for nobody (they
//     still count as input held, which brings a screen back from idling).
// Controllers already plugged in when the InputState is made are opened in
// SDL's device order. Controllers may come and go at any time: one plugged
// in is opened at the next poll, one pulled out is closed and whatever it
// held is let go.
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
    // Polls as pollControllers does; 1 when that opened or closed a
    // controller or changed the buttons one holds, else 0.
    int pollControllersForChange();

    // 1 when the keyboard holds this code; 0 outside 0..255.
    int isKeyDown(int scanCode) override;
    // The buttons held by the controllers that play for player (bit
    // 1 << ControllerButton each, as core/Bindings.h names them); 0 for a
    // player no controller plays for.
    uint32_t controllerButtons(int player) const;
    // 1 while any key of the snapshot or any button of any open controller,
    // with or without a player, is held.
    int anyInputHeld() const;
    int getJoystickAxes(int* x, int* y) override;

    // Whether a joystick was found, and whether its zero-force effect exists.
    bool hasJoystick() const { return joystick != nullptr; }
    bool hasForceEffect() const { return effect >= 0; }
    // How many game controllers are open.
    int controllerCount() const;
    // How many open controllers play for player.
    int controllersOf(int player) const;

    // 1 for SDL's joystick and controller event types (SDL_Event::type). Their
    // state is read by pollControllers, so the window's pump takes such events
    // on the way to the next message instead of spending a frame on each.
    static int isReadByState(unsigned int eventType);

    // More controllers than this are left unopened.
    static constexpr int MaxControllers = 8;

private:
    struct Controller {
        void* pad = nullptr;   // SDL_GameController
        int instance = -1;     // SDL_JoystickID
        int stick = 0;         // the stick directions held, one bit each
        int player = -1;       // the player it plays for, -1 for none
        uint32_t buttons = 0;  // ControllerButton bits held at the last poll
    };

    void createDevices();
    void createForceEffect();
    void releaseDevices();
    void openNewControllers();
    void closeDetachedControllers();
    void readController(Controller& controller);
    int freePlayer() const;

    void* joystick = nullptr;  // SDL_Joystick
    void* haptic = nullptr;    // SDL_Haptic
    int effect = -1;           // the haptic effect's id, -1 when none
    bool joystickSubsystem = false;
    bool controllerSubsystem = false;

    Controller controllers[MaxControllers];
    // Set by SDL's event watch when a device was added or remapped, possibly
    // from another thread; the next poll looks for new controllers.
    std::atomic<bool> devicesChanged{false};
};
