#include "app/SettingsFile.h"

#include <algorithm>
#include <string_view>

#include "core/WholeNumber.h"

namespace {

constexpr size_t MaxLineBytes = 200;
constexpr int MaxScale = 8;

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return text;
}

int readable(std::string_view line) {
    if (line.size() > MaxLineBytes) {
        return 0;
    }
    for (unsigned char c : line) {
        if ((c < 0x20 && c != '\t') || c > 0x7e) {
            return 0;
        }
    }
    return 1;
}

int readNumber(std::string_view value, int max, int* number) {
    long long read = 0;
    if (!parseWholeNumber(value, max, &read)) {
        return 0;
    }
    *number = static_cast<int>(read);
    return 1;
}

int readSwitch(std::string_view value, int* on) {
    if (value == "on" || value == "yes") {
        *on = 1;
        return 1;
    }
    if (value == "off" || value == "no") {
        *on = 0;
        return 1;
    }
    return 0;
}

int readSetting(std::string_view key, std::string_view value, Settings* settings) {
    if (key == "music-volume") {
        return readNumber(value, Settings::FullVolume, &settings->musicVolume);
    }
    if (key == "effects-volume") {
        return readNumber(value, Settings::FullVolume, &settings->effectsVolume);
    }
    if (key == "music") {
        return readSwitch(value, &settings->musicOn);
    }
    if (key == "scale") {
        return readNumber(value, MaxScale, &settings->scale);
    }
    if (key == "fullscreen") {
        return readSwitch(value, &settings->fullscreen);
    }
    return 0;
}

const char* onOff(int on) {
    return on ? "on" : "off";
}

}  // namespace

int parseSettings(const std::string& text, Settings* settings) {
    int taken = 0;
    std::string_view rest = text;
    while (!rest.empty()) {
        size_t newline = rest.find('\n');
        std::string_view line = rest.substr(0, newline);
        rest.remove_prefix(newline == std::string_view::npos ? rest.size() : newline + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (!readable(line)) {
            continue;
        }
        line = trimmed(line);
        size_t equals = line.find('=');
        if (line.empty() || line.front() == '#' || equals == std::string_view::npos) {
            continue;
        }
        taken += readSetting(trimmed(line.substr(0, equals)), trimmed(line.substr(equals + 1)),
                             settings);
    }
    return taken;
}

std::string formatSettings(const Settings& settings) {
    // Held to what parseSettings takes, so the file always reads back.
    auto number = [](int value, int max) { return std::to_string(std::clamp(value, 0, max)); };
    std::string text = "# Trimarble's settings, written by the game: one \"key = value\" a line.\n";
    text += "music-volume = " + number(settings.musicVolume, Settings::FullVolume) + "\n";
    text += "effects-volume = " + number(settings.effectsVolume, Settings::FullVolume) + "\n";
    text += std::string("music = ") + onOff(settings.musicOn) + "\n";
    text += "scale = " + number(settings.scale, MaxScale) + "\n";
    text += std::string("fullscreen = ") + onOff(settings.fullscreen) + "\n";
    return text;
}
