#pragma once

#include <SDL.h>

// Whether the window system shows any of a window: SDL 2 tells hidden and
// minimised windows, but not one that other windows cover completely. On X11
// the server tells that itself, when asked, in visibility events, which SDL
// hands on among its window-system events (SDL_SYSWMEVENT). A compositing
// desktop keeps every window drawn and so never calls one covered. Apart
// from the window, because the X headers' names (Window among them) clash
// with ours.

// Asks the X server for the window's visibility events and SDL to queue its
// window-system events; 1 when it did (the window is on X11), 0 elsewhere.
int watchVisibility(SDL_Window* window);

// For an event taken from SDL's queue: 1 when it told the window's
// visibility, with *covered set to 1 when nothing of the window can be seen
// and 0 when some of it can; 0 (output untouched) for any other event.
int readVisibility(const SDL_Event& event, SDL_Window* window, int* covered);
