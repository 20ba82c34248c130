/*
 * Adds visibility changes to what an X11 window reports, then recognises those reports among SDL's
 * events. Both functions find the X window through one helper, which fails on a null window or
 * another window system, and they then answer 0.
 */
#include "platform/X11Visibility_internal.h"

#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

bool x11Window(SDL_Window* window, SDL_SysWMinfo* info) {
    // SDL_GetWindowWMInfo fails unless the version is filled in first.
    SDL_VERSION(&info->version);
    return window && SDL_GetWindowWMInfo(window, info) && info->subsystem == SDL_SYSWM_X11;
}

}  // namespace

// SDL chose the window's event mask when it made the window; visibility is
// added to it, not put in its place.
int watchVisibility(SDL_Window* window) {
    SDL_SysWMinfo info;
    if (!x11Window(window, &info)) {
        return 0;
    }
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes)) {
        return 0;
    }
    XSelectInput(info.info.x11.display, info.info.x11.window,
                 attributes.your_event_mask | VisibilityChangeMask);
    // SDL leaves this event type disabled by default, so without this line no report would be
    // queued.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    return 1;
}

int readVisibility(const SDL_Event& event, SDL_Window* window, int* covered) {
    if (event.type != SDL_SYSWMEVENT || !event.syswm.msg ||
        event.syswm.msg->subsystem != SDL_SYSWM_X11) {
        return 0;
    }
    const XEvent& x = event.syswm.msg->msg.x11.event;
    SDL_SysWMinfo info;
    if (x.type != VisibilityNotify || !x11Window(window, &info) ||
        x.xvisibility.window != info.info.x11.window) {
        return 0;
    }
    *covered = x.xvisibility.state == VisibilityFullyObscured ? 1 : 0;
    return 1;
}
