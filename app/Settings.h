#pragma once

// What the player has chosen and the game keeps from one run to the next.
// Volumes are percents from 0 to 100 in steps the keys move by.
struct Settings {
    static constexpr int VolumeStep = 10;
    static constexpr int FullVolume = 100;

    int musicVolume = FullVolume;
    int effectsVolume = FullVolume;
    int musicOn = 1;  // M turns the music off and on, keeping its volume
    int scale = 0;    // pixels per view unit, 1 to 8; 0 suits the display
    int fullscreen = 0;
    int landingGuide = 1;  // G shows and hides where the falling pair will rest
};

// Holds the settings for the screens: what they are, and the place a change
// goes. The game's own keeps them in a file; tests keep them in memory.
class SettingsKeeper {
public:
    virtual ~SettingsKeeper() = default;
    virtual const Settings& settings() = 0;
    // Takes a changed whole; answers 1 when it was kept for the next run too.
    virtual int change(const Settings& changed) = 0;
};
