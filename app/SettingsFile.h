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
//     landing-guide = on
//
// volumes from 0 to 100, music, fullscreen and landing-guide "on" or "off" ("yes" and "no"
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

// 1 when a text reads as a settings file, whatever its keys: every line is
// blank, a comment or "key = value", in printable ASCII and tabs, within 200
// bytes. Anything else (a binary file, a file of another program) is not ours
// to rewrite.
int looksLikeSettings(const std::string& text);

// The text of a settings file rewritten for new settings: each line of a key
// this game knows takes the new value in its place, every other line (a
// comment, a key of a newer version) stays as it was, and a known key the old
// text lacks is added at its end. An old text that is empty gives
// formatSettings.
std::string rewriteSettings(const std::string& old, const Settings& settings);
