#pragma once

// Key codes are the keyboard's set-1 make codes, with 128 added for the keys
// of the extended block (those sent behind an E0 prefix), as named in
// core/KeyCode.h.

// The key code of an SDL scancode (SDL_Scancode as int), or 0 for a key
// that has none. The keypad's keys keep their own codes whatever the state of
// Num Lock: keypad 2 is 80, cursor down is 208.
int keyCodeForScancode(int scancode);
