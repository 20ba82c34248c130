#pragma once

#include "core/RefCounted.h"

class ApplicationBase;
class FrameTimer;
class SystemClock;

// The frame loop: takes a message, updates the current scene, and draws it
// while the window can be seen. When the scene says it will not change by
// itself for a while (Node::secondsUntilChange), or the window cannot be
// seen, it presents what it drew and waits for a message instead of drawing
// the same picture again: a paused game or a hidden window costs nothing.
//
// The time spent waiting reaches a frame's dt only when the scene asked to be
// woken by then: a wait a message ends, or one for a still scene, is left
// out, so the frame after an hour's pause is an ordinary frame and the game
// does not jump. A scene's own deadline is met in hops of at most
// MaxWaitCredit, so no frame's dt holds more of a wait than that.
class FrameLoop {
public:
    // What the loop runs in: the window's messages, whether it can be seen,
    // and its frames. The application hands its own window; tests a script.
    class Host {
    public:
        // Takes the next message (WindowControl::pumpMessage); 0 when it asks
        // the program to end.
        virtual int pumpMessage() = 0;
        // WindowControl::isShown.
        virtual int isShown() = 0;
        // WindowControl::waitForMessage.
        virtual int waitForMessage(double seconds) = 0;
        // 1 when the window's size changed since the last present
        // (Window::resizedSincePresent).
        virtual int resizedSincePresent() = 0;
        // Readies a frame for drawing.
        virtual void clearFrame() = 0;
        // Shows the frame drawn last.
        virtual void presentFrame() = 0;

    protected:
        ~Host() = default;
    };

    // The longest one call to waitForMessage waits.
    static constexpr double WaitSlice = 1.0;
    // A scene's deadline closer than this is a frame now.
    static constexpr float ShortestWait = 0.001f;
    // The most of a wait one frame's dt takes.
    static constexpr float MaxWaitCredit = 0.25f;

    // Neither is owned; both, and the clock, must outlive the loop.
    FrameLoop(ApplicationBase& application, Host& host, SystemClock& clock);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // Frames until a message asks the program to end, a player holds Quit
    // (Escape) outside a scene whose way back it is (Scene::quitGoesBack),
    // or a node answers 0; the first frame's time starts here. 1.
    int run();

private:
    int quitHeld();
    // Waits for a message or, when the scene changes by itself, until still
    // seconds have passed; answers how much of the time since this frame's
    // tick the next frame's dt takes.
    float waitForChange(float still);

    ApplicationBase& application;
    Host& host;
    int quitTaken = 0;  // a Quit held went back in a scene: it ends nothing until let go
    Ref<FrameTimer> timer;
};
