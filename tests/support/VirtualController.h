#pragma once

// A game controller made in software through SDL's virtual joysticks: plugged
// in on construction, pulled out by unplug() or with the object. SDL maps it
// as a standard controller, its buttons and axes numbered as
// SDL_GameControllerButton and SDL_GameControllerAxis. New states reach the
// game at SDL's next event pump.
class VirtualController {
public:
    VirtualController();
    ~VirtualController();
    VirtualController(const VirtualController&) = delete;
    VirtualController& operator=(const VirtualController&) = delete;

    // Whether the controller was plugged in.
    bool ok() const { return joystick != nullptr; }
    // Holds (true) or lets go of a button; whether SDL took it.
    bool setButton(int button, bool held);
    // Sets an axis, -32768..32767; whether SDL took it.
    bool setAxis(int axis, int value);
    // Pulls the controller out while whatever it holds stays held; once.
    void unplug();

private:
    void* joystick = nullptr;  // SDL_Joystick, kept open to set its state
    int instance = -1;
    bool subsystem = false;
};
