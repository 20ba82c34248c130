#pragma once

// The joystick's two main axes.
class JoystickQuery {
public:
    // Both outputs are first set to 35535, which stands for "no reading", and
    // are overwritten (0..65535, centre 32768) by a successful read. 1 when
    // there is no joystick or the read succeeded, 0 or negative when it failed.
    virtual int getJoystickAxes(int* x, int* y) = 0;

protected:
    ~JoystickQuery() = default;
};
