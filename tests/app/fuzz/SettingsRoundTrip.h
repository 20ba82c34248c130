#pragma once

#include <string>

#include "app/SettingsFile.h"

// What must hold for any bytes read as a settings file: every setting read
// lies in its range; written out and read again over other settings, every
// setting comes back and the text is the same. Answers what failed, empty
// when all held.
inline std::string settingsRoundTripFault(const std::string& bytes) {
    Settings read;
    int taken = parseSettings(bytes, &read);
    if (taken < 0) {
        return "a negative count of settings taken";
    }
    auto inRange = [](int value, int max) { return value >= 0 && value <= max; };
    if (!inRange(read.musicVolume, Settings::FullVolume) ||
        !inRange(read.effectsVolume, Settings::FullVolume) || !inRange(read.musicOn, 1) ||
        !inRange(read.scale, 8) || !inRange(read.fullscreen, 1) || !inRange(read.landingGuide, 1)) {
        return "a setting out of its range was read";
    }
    std::string text = formatSettings(read);
    Settings other;
    other.musicVolume = read.musicVolume == 50 ? 60 : 50;
    other.effectsVolume = read.effectsVolume == 50 ? 60 : 50;
    other.musicOn = !read.musicOn;
    other.scale = read.scale == 4 ? 5 : 4;
    other.fullscreen = !read.fullscreen;
    other.landingGuide = !read.landingGuide;
    if (parseSettings(text, &other) != 6) {
        return "the written settings do not all read back:\n" + text;
    }
    if (other.musicVolume != read.musicVolume || other.effectsVolume != read.effectsVolume ||
        other.musicOn != read.musicOn || other.scale != read.scale ||
        other.fullscreen != read.fullscreen || other.landingGuide != read.landingGuide) {
        return "the written settings read back otherwise:\n" + text;
    }
    if (formatSettings(other) != text) {
        return "the settings read back write another text";
    }
    return "";
}
