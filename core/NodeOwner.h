#pragma once

#include "core/ActionQuery.h"
#include "core/Bindings.h"
#include "core/KeyboardQuery.h"
#include "core/PointerQuery.h"

// What a node's owner (the application) answers: the input queries, actions
// by player, and scene switches asked for by name. Lives in core so that nodes
// need not know the application itself.
class NodeOwner : public KeyboardQuery, public PointerQuery, public ActionQuery {
public:
    // The default bindings' keyboard actions: an owner without controllers.
    ActionSet actionsHeld(int player) override {
        return Bindings::defaults().keyboardActions(*this, player);
    }
    // 1 while anything at all is held: any key, bound or not, or any button
    // of any controller, whichever player it plays for. Screens that idle
    // (the title's table and demo) wait for nothing to be held. The default
    // asks every key code: an owner without controllers.
    virtual int anyInputHeld() {
        for (int code = 1; code <= HighestKeyCode; ++code) {
            if (isKeyDown(code)) {
                return 1;
            }
        }
        return 0;
    }
    // 1 when the current scene was changed, 0 when no scene has that name.
    virtual int switchScene(const char* name) = 0;
    // 1 while the game's window has the keyboard focus and is not minimised;
    // an owner without a window always answers 1.
    virtual int hasFocus() { return 1; }
    // The whole-number scale of the picture set that matches the view's size
    // on screen (1 to 4); an owner without a window answers 1.
    virtual int pictureScale() { return 1; }
    // 1 while the game's window covers the display at the desktop's
    // resolution (F11, Alt+Enter, --fullscreen); an owner without a window
    // answers 0.
    virtual int isFullscreen() { return 0; }
    // Where the view is drawn: the rectangle of the window's drawable in
    // pixels, its lower-left corner counted from the drawable's, as glViewport
    // takes it. 0 (outputs untouched) for an owner without a window; a camera
    // then keeps a viewport of its own.
    virtual int getViewport(int* /*x*/, int* /*y*/, int* /*width*/, int* /*height*/) { return 0; }

    // Every key code a keyboard can give.
    static constexpr int HighestKeyCode = 255;

protected:
    ~NodeOwner() = default;
};
