#pragma once

#include <string>

// Where the game keeps what it writes, by the XDG base-directory rules: the
// scores under $XDG_DATA_HOME (else ~/.local/share), the settings under
// $XDG_CONFIG_HOME (else ~/.config), each in a folder "trimarble". An unset,
// empty or relative XDG value is not used; without a usable HOME either the
// answer is empty, and the game keeps things in memory only.

// The scores file's path, from the given environment values (null = unset).
std::string scoresFilePath(const char* xdgDataHome, const char* home);
// The settings file's path, from the given environment values (null = unset).
std::string settingsFilePath(const char* xdgConfigHome, const char* home);

// The same, from the process environment.
std::string scoresFilePath();
std::string settingsFilePath();
