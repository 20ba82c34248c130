/*
 * Turns settings into text and back, and rewrites an old text while keeping the lines it does not
 * know. Reading splits the text into lines, each line into key and value, and hands the value to
 * the parser for that key. Writing draws on one table of finished lines, used both for a fresh
 * text and for a rewrite. The line helpers return views into the caller's text, which must stay
 * alive and unchanged while they are used.
 */
#include "app/SettingsFile.h"

#include <algorithm>
#include <string_view>
#include <vector>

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

// Judges the line before trimming, so surrounding spaces count towards the limit. linesOf has
// already removed a carriage return at the end; one elsewhere makes the line unreadable.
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

// A refused value leaves *number as it was, so the setting keeps its earlier value.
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

// Answers 1 only when the key is known and its value was stored, which lets parseSettings add the
// answers up. Keys are matched exactly, case included.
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
    if (key == "landing-guide") {
        return readSwitch(value, &settings->landingGuide);
    }
    return 0;
}

const char* onOff(int on) {
    return on ? "on" : "off";
}

// Each line of a text without its end ("\n" or "\r\n").
std::vector<std::string_view> linesOf(std::string_view text) {
    std::vector<std::string_view> lines;
    while (!text.empty()) {
        size_t newline = text.find('\n');
        std::string_view line = text.substr(0, newline);
        // Without a newline the rest of the text is the last line. A newline at the very end adds
        // no empty line, while blank lines in the middle are kept: "a\n\nb" gives "a", "" and "b".
        text.remove_prefix(newline == std::string_view::npos ? text.size() : newline + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
    }
    return lines;
}

// The key and value of a "key = value" line; 0 for a blank line, a comment
// or an unreadable line.
int splitSetting(std::string_view line, std::string_view* key, std::string_view* value) {
    if (!readable(line)) {
        return 0;
    }
    line = trimmed(line);
    // The first "=" divides the line, so "a = b = c" has the key "a" and the value "b = c".
    size_t equals = line.find('=');
    if (line.empty() || line.front() == '#' || equals == std::string_view::npos) {
        return 0;
    }
    *key = trimmed(line.substr(0, equals));
    *value = trimmed(line.substr(equals + 1));
    return 1;
}

// The key a line sets, or empty for one that sets none.
std::string_view keyOf(std::string_view line) {
    std::string_view key;
    std::string_view value;
    return splitSetting(line, &key, &value) ? key : std::string_view();
}

// Every setting as its file line, in the order the file names them.
struct SettingLine {
    const char* key;
    std::string line;
};

// A volume of 130 is written as 100 and a scale of -1 as 0. The keys here must match those in
// readSetting, or a written setting would not be read back.
std::vector<SettingLine> settingLines(const Settings& settings) {
    // Held to what parseSettings takes, so the file always reads back.
    auto number = [](int value, int max) { return std::to_string(std::clamp(value, 0, max)); };
    return {
        {"music-volume", "music-volume = " + number(settings.musicVolume, Settings::FullVolume)},
        {"effects-volume",
         "effects-volume = " + number(settings.effectsVolume, Settings::FullVolume)},
        {"music", std::string("music = ") + onOff(settings.musicOn)},
        {"scale", "scale = " + number(settings.scale, MaxScale)},
        {"fullscreen", std::string("fullscreen = ") + onOff(settings.fullscreen)},
        {"landing-guide", std::string("landing-guide = ") + onOff(settings.landingGuide)},
    };
}

}  // namespace

int parseSettings(const std::string& text, Settings* settings) {
    int taken = 0;
    for (std::string_view line : linesOf(text)) {
        std::string_view key;
        std::string_view value;
        if (splitSetting(line, &key, &value)) {
            // Lines are applied in order, so the last good one for a repeated key wins, and each
            // good one is counted.
            taken += readSetting(key, value, settings);
        }
    }
    return taken;
}

std::string formatSettings(const Settings& settings) {
    std::string text = "# Trimarble's settings, written by the game: one \"key = value\" a line.\n";
    for (const SettingLine& setting : settingLines(settings)) {
        text += setting.line + "\n";
    }
    return text;
}

int looksLikeSettings(const std::string& text) {
    for (std::string_view line : linesOf(text)) {
        std::string_view content = trimmed(line);
        // Any key, and even a bad value, passes as long as there is an "=", so a newer game's file
        // is still accepted. An empty text passes too.
        if (!readable(line) || (!content.empty() && content.front() != '#' &&
                                content.find('=') == std::string_view::npos)) {
            return 0;
        }
    }
    return 1;
}

// For the old text "# mine\nscale = 2" and a new scale of 3, the comment stays, the second line
// becomes "scale = 3", and the other five settings follow.
std::string rewriteSettings(const std::string& old, const Settings& settings) {
    if (old.empty()) {
        return formatSettings(settings);
    }
    const std::vector<SettingLine> known = settingLines(settings);
    std::vector<int> written(known.size(), 0);
    std::string text;
    for (std::string_view line : linesOf(old)) {
        // Comments, blank lines and unreadable lines give an empty key, which matches no known
        // setting, so they are copied as they stand.
        std::string_view key = keyOf(line);
        auto setting = std::find_if(known.begin(), known.end(),
                                    [&](const SettingLine& s) { return key == s.key; });
        if (setting == known.end()) {
            text.append(line);
        } else {
            text += setting->line;
            // A key that appears twice is replaced both times, so whichever line a reader takes
            // last holds the new value. A known key with a bad value is replaced as well.
            written[static_cast<size_t>(setting - known.begin())] = 1;
        }
        // Every line ends in a plain newline, even where the old one ended in "\r\n" or the last
        // had no ending, so the settings added below start on a line of their own.
        text += "\n";
    }
    for (size_t i = 0; i < known.size(); ++i) {
        if (!written[i]) {
            text += known[i].line + "\n";
        }
    }
    return text;
}
