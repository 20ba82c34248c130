/*
 * Checks the text form of the settings in both directions: parsing takes the good lines one by one
 * and skips the others, and formatting writes only what parsing accepts. Parsing works on a
 * Settings object that already holds defaults, so a skipped line leaves the earlier value
 * standing. The tests flatten all six settings into one short string and compare that.
 */
#include "app/SettingsFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The settings as "music-volume effects-volume music scale fullscreen landing-guide".
std::string settingsText(const Settings& s) {
    // Switches appear as 0 or 1, so untouched defaults read "100 100 1 0 0 1".
    return std::to_string(s.musicVolume) + " " + std::to_string(s.effectsVolume) + " " +
           std::to_string(s.musicOn) + " " + std::to_string(s.scale) + " " +
           std::to_string(s.fullscreen) + " " + std::to_string(s.landingGuide);
}

TEST(SettingsFileTest, TakesEachGoodLineAndSkipsTheRest) {
    // taken counts accepted lines, not settings: two good scale lines count as 2 although only the
    // last one stays. A bad value is skipped, not clamped, so a volume of 101 leaves 100 from the
    // defaults. The texts with a NUL inside give their length, 21 or 11, because a string built
    // from a plain literal would end at the first NUL.
    struct Case {
        const char* what;
        std::string text;
        int taken;
        const char* settings;
    } const cases[] = {
        {"an empty file", "", 0, "100 100 1 0 0 1"},
        {"every setting",
         "music-volume = 30\neffects-volume = 70\nmusic = off\nscale = 3\nfullscreen = on\n"
         "landing-guide = off\n",
         6, "30 70 0 3 1 0"},
        {"spaces and tabs around, CRLF, no last newline",
         "  music-volume=40 \r\n\teffects-volume\t=\t0\r\nfullscreen = yes", 3, "40 0 1 0 1 1"},
        {"yes and no", "music = no\nfullscreen = yes\n", 2, "100 100 0 0 1 1"},
        {"the landing guide off", "landing-guide = no\n", 1, "100 100 1 0 0 0"},
        {"the landing guide's last line counts", "landing-guide = off\nlanding-guide = on\n", 2,
         "100 100 1 0 0 1"},
        {"an unknown guide value keeps it on",
         "landing-guide = maybe\nlanding-guide = 0\nlanding-guide = OFF\nlanding-guide =\n", 0,
         "100 100 1 0 0 1"},
        {"the last of two lines counts", "scale = 2\nscale = 5\n", 2, "100 100 1 5 0 1"},
        {"comments and blank lines", "# scale = 4\n\n   # music = off\nscale = 1\n", 1,
         "100 100 1 1 0 1"},
        {"the limits", "music-volume = 0\neffects-volume = 100\nscale = 0\nscale = 8\n", 4,
         "0 100 1 8 0 1"},
        {"an unknown key from a newer game", "colour-blind = on\nscale = 2\n", 1,
         "100 100 1 2 0 1"},
        {"values out of range",
         "music-volume = 101\neffects-volume = -1\nscale = 9\nscale = 99999999999999999999\n", 0,
         "100 100 1 0 0 1"},
        {"numbers that are not plain",
         "music-volume = +5\nmusic-volume = 0x10\nmusic-volume = 1e1\nmusic-volume = 5 0\n"
         "music-volume = 5.0\nmusic-volume =\n",
         0, "100 100 1 0 0 1"},
        {"switches that are not on or off", "music = 1\nmusic = ON\nfullscreen = maybe\n", 0,
         "100 100 1 0 0 1"},
        {"a comment after a value spoils it", "scale = 2 # big\n", 0, "100 100 1 0 0 1"},
        {"no equals sign", "scale 2\nscale\n", 0, "100 100 1 0 0 1"},
        {"a key spelt otherwise", "Scale = 2\nmusic_volume = 10\n", 0, "100 100 1 0 0 1"},
        {"a line too long", "scale = 2" + std::string(200, ' ') + "\nmusic = off\n", 1,
         "100 100 0 0 0 1"},
        {"binary junk",
         std::string("\x7f"
                     "ELF\x02\x01\x01\0\0\0\0scale = 4\n",
                     21) +
             "scale = 3\n",
         1, "100 100 1 3 0 1"},
        {"a NUL inside a good line", std::string("scale = 4\0\n", 11), 0, "100 100 1 0 0 1"},
        {"non-ASCII bytes", "music = \xc3\xb6n\nscale = 6\n", 1, "100 100 1 6 0 1"},
    };
    for (const Case& c : cases) {
        // Made afresh for each row, so no value carries over from the row before.
        Settings settings;
        EXPECT_EQ(c.taken, parseSettings(c.text, &settings)) << c.what;
        EXPECT_EQ(c.settings, settingsText(settings)) << c.what;
    }
}

TEST(SettingsFileTest, WritesWhatItReadsBack) {
    // Each value differs from its default, so a setting lost on the way out or back would show.
    Settings settings;
    settings.musicVolume = 20;
    settings.effectsVolume = 0;
    settings.musicOn = 0;
    settings.scale = 8;
    settings.fullscreen = 1;
    settings.landingGuide = 0;
    std::string text = formatSettings(settings);
    // The newline in front makes sure that the key starts its line, and it also means that some
    // other line comes first in the text.
    EXPECT_NE(std::string::npos, text.find("\nmusic-volume = 20\n"));
    EXPECT_NE(std::string::npos, text.find("\nfullscreen = on\n"));
    EXPECT_NE(std::string::npos, text.find("\nlanding-guide = off\n"));
    Settings read;
    // One accepted line for each of the six settings; other lines in the text do not count.
    EXPECT_EQ(6, parseSettings(text, &read));
    EXPECT_EQ(settingsText(settings), settingsText(read));
}

TEST(SettingsFileTest, WritesOnlyValuesItReadsBack) {
    // Out-of-range numbers are written as the nearest limit: 150 becomes 100, -20 becomes 0 and a
    // scale of 12 becomes 8. A switch of 7 or 3 is written as on and comes back as 1. Written
    // unchanged, such numbers would be skipped on reading and the defaults would return instead.
    Settings wild;
    wild.musicVolume = 150;
    wild.effectsVolume = -20;
    wild.musicOn = 7;
    wild.scale = 12;
    wild.landingGuide = 3;
    Settings read;
    EXPECT_EQ(6, parseSettings(formatSettings(wild), &read));
    EXPECT_EQ("100 0 1 8 0 1", settingsText(read));
}

}  // namespace
