#pragma once

#include <string>

#include "app/Settings.h"

// The settings file, as text: one setting a line,
//
//     music-volume = 80
//     effects-volume = 100
//     music = on
//     scale = 0
//     fullscreen = off
//
// volumes from 0 to 100, music and fullscreen "on" or "off" ("yes" and "no"
// are read too), scale from 0 (suit the display) to 8. Spaces around the key,
// the "=" and the value do not matter; a line whose first non-space is "#" is
// a comment. Pure: no files are touched here.

// Reads the settings a text names into *settings, leaving the others as they
// were; a line with an unknown key or a bad value is skipped (a newer game's
// file still gives what this one understands), and so is a line longer than
// 200 bytes or holding bytes other than printable ASCII and tabs. Answers how
// many lines were taken.
int parseSettings(const std::string& text, Settings* settings);

// The file's text for the settings, every setting named.
std::string formatSettings(const Settings& settings);
