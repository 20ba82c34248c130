// The sound keys driven by scripts of held keys, each frame checked against
// the settings and the note it should leave.
#include "game/screens/SoundKeys.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Settings.h"
#include "core/KeyCode.h"
#include "tests/game/ScriptedKeys.h"

namespace {

// One frame: the keys held ("M", "-", "+" in any mix; "" for none), then
// what the settings and the note are after it.
struct Frame {
    const char* keys;
    // What step() returns: 1 when a press acted, even if the volumes were already at their limit,
    // and 0 otherwise.
    int acted;
    int musicOn;
    int musicVolume;
    int effectsVolume;
    // The words stay from frame to frame until another press replaces them, and are empty before
    // the first one.
    const char* note;
};

// The frames run in order on one set of keys and one settings object, so each row starts from what
// the row before left.
struct Script {
    const char* name;
    Settings start;
    std::vector<Frame> frames;
};

// Settings not named here keep their defaults.
Settings volumes(int music, int effects, int musicOn = 1) {
    Settings settings;
    settings.musicVolume = music;
    settings.effectsVolume = effects;
    settings.musicOn = musicOn;
    return settings;
}

// Each letter is looked for anywhere in the string, so the order does not matter and an empty
// string holds nothing. G stands for the guide key.
SoundKeys::Held heldKeys(const std::string& keys) {
    SoundKeys::Held held;
    held.music = keys.find('M') != std::string::npos;
    held.quieter = keys.find('-') != std::string::npos;
    held.louder = keys.find('+') != std::string::npos;
    held.guide = keys.find('G') != std::string::npos;
    return held;
}

}  // namespace

TEST(SoundKeysTest, ScriptsOfHeldKeysChangeTheSettings) {
    // Both volumes move by 10 and are clamped to 0 and 100 separately, so the gap between them can
    // change: 30 and 100 become 40 and 100 with plus, then 30 and 90 with minus. Values off the
    // steps are not rounded: 35 becomes 45. When plus and minus go down in the same frame neither
    // acts, and letting go of minus does not make the held plus a new press. Minus pressed later,
    // with plus still held, does act.
    const Script scripts[] = {
        {"M turns the music off, and on with the next press; holding does not repeat",
         volumes(100, 100),
         {{"M", 1, 0, 100, 100, "MUSIC OFF"},
          {"M", 0, 0, 100, 100, "MUSIC OFF"},
          {"M", 0, 0, 100, 100, "MUSIC OFF"},
          {"", 0, 0, 100, 100, "MUSIC OFF"},
          {"M", 1, 1, 100, 100, "MUSIC ON"}}},
        {"minus steps both volumes down once per press",
         volumes(100, 100),
         {{"-", 1, 1, 90, 90, "VOLUME 90%"},
          {"-", 0, 1, 90, 90, "VOLUME 90%"},
          {"", 0, 1, 90, 90, "VOLUME 90%"},
          {"-", 1, 1, 80, 80, "VOLUME 80%"}}},
        {"plus stops at 100 and still shows the volume",
         volumes(90, 90),
         {{"+", 1, 1, 100, 100, "VOLUME 100%"},
          {"", 0, 1, 100, 100, "VOLUME 100%"},
          {"+", 1, 1, 100, 100, "VOLUME 100%"}}},
        {"minus stops at 0",
         volumes(10, 10),
         {{"-", 1, 1, 0, 0, "VOLUME 0%"},
          {"", 0, 1, 0, 0, "VOLUME 0%"},
          {"-", 1, 1, 0, 0, "VOLUME 0%"}}},
        {"each volume is clamped on its own and the note shows the larger",
         volumes(30, 100),
         {{"+", 1, 1, 40, 100, "VOLUME 100%"},
          {"", 0, 1, 40, 100, "VOLUME 100%"},
          {"-", 1, 1, 30, 90, "VOLUME 90%"},
          {"", 0, 1, 30, 90, "VOLUME 90%"},
          {"-", 1, 1, 20, 80, "VOLUME 80%"}}},
        {"music louder than effects, down to the floor",
         volumes(20, 5),
         {{"-", 1, 1, 10, 0, "VOLUME 10%"},
          {"", 0, 1, 10, 0, "VOLUME 10%"},
          {"-", 1, 1, 0, 0, "VOLUME 0%"}}},
        {"a volume off the steps moves by whole steps",
         volumes(35, 95),
         {{"+", 1, 1, 45, 100, "VOLUME 100%"}}},
        {"the volume keys leave the music off, and M leaves the volumes",
         volumes(50, 50, 0),
         {{"+", 1, 0, 60, 60, "VOLUME 60%"},
          {"", 0, 0, 60, 60, "VOLUME 60%"},
          {"M", 1, 1, 60, 60, "MUSIC ON"}}},
        {"plus and minus pressed together cancel out",
         volumes(50, 50),
         {{"+-", 0, 1, 50, 50, ""}, {"+", 0, 1, 50, 50, ""}, {"", 0, 1, 50, 50, ""}}},
        {"a key pressed while another is held still acts",
         volumes(50, 50),
         {{"+", 1, 1, 60, 60, "VOLUME 60%"},
          {"+M", 1, 0, 60, 60, "MUSIC OFF"},
          {"+M-", 1, 0, 50, 50, "VOLUME 50%"}}},
        {"M and a volume key in one frame both act; the note tells the volume",
         volumes(50, 50),
         {{"M-", 1, 0, 40, 40, "VOLUME 40%"}}},
    };
    for (const Script& script : scripts) {
        // New keys for each script start with nothing held, so a key in the first frame counts as
        // a press.
        SoundKeys keys;
        Settings settings = script.start;
        int frame = 0;
        for (const Frame& f : script.frames) {
            SCOPED_TRACE(std::string(script.name) + ", frame " + std::to_string(frame) + " \"" +
                         f.keys + "\"");
            // The settings are changed in place and carried into the next frame, while the keys
            // object remembers what was held in order to tell a press from a hold.
            EXPECT_EQ(keys.step(heldKeys(f.keys), &settings), f.acted);
            EXPECT_EQ(settings.musicOn, f.musicOn);
            EXPECT_EQ(settings.musicVolume, f.musicVolume);
            EXPECT_EQ(settings.effectsVolume, f.effectsVolume);
            EXPECT_STREQ(keys.note(), f.note);
            ++frame;
        }
    }
}

TEST(SoundKeysTest, ArmedKeysWaitForTheirRelease) {
    SoundKeys keys;
    Settings settings;
    // Arming marks M and plus as held already, so the same keys in the next frame are no press.
    // After the empty frame M acts as usual.
    keys.arm(heldKeys("M+"));
    EXPECT_EQ(keys.step(heldKeys("M+"), &settings), 0);
    EXPECT_EQ(settings.musicOn, 1);
    EXPECT_EQ(keys.step(heldKeys(""), &settings), 0);
    EXPECT_EQ(keys.step(heldKeys("M"), &settings), 1);
    EXPECT_EQ(settings.musicOn, 0);
}

TEST(SoundKeysTest, EachKeyCodeReadsAsItsSoundKey) {
    struct Case {
        int code;
        const char* held;
    };
    // Each volume direction has two codes, one on the main keys and one on the pad. P, Enter and
    // Space must read as no sound key at all.
    const Case cases[] = {
        {KeyM, "M"}, {KeyMinus, "-"}, {KeyPadMinus, "-"}, {KeyEquals, "+"}, {KeyPadPlus, "+"},
        {KeyP, ""},  {KeyEnter, ""},  {KeySpace, ""},     {KeyG, "G"},
    };
    for (const Case& c : cases) {
        // A new owner for each case, so that no key from an earlier case is still down.
        ScriptedKeys owner;
        owner.press(c.code);
        SoundKeys::Held held = SoundKeys::read(owner);
        SoundKeys::Held expected = heldKeys(c.held);
        EXPECT_EQ(held.music, expected.music) << c.code;
        EXPECT_EQ(held.quieter, expected.quieter) << c.code;
        EXPECT_EQ(held.louder, expected.louder) << c.code;
        EXPECT_EQ(held.guide, expected.guide) << c.code;
    }
}

TEST(SoundKeysTest, GShowsAndHidesTheGuideOncePerPressLeavingTheSound) {
    struct Step {
        const char* keys;
        int acted;
        int guide;
        int musicOn;
        const char* note;
    };
    // In the frame with G and M together both act, yet the result is still 1 and the note tells
    // the guide. The music stays off in the rows after it, as G alone does not touch it.
    const Step steps[] = {
        {"G", 1, 0, 1, "GUIDE OFF"}, {"G", 0, 0, 1, "GUIDE OFF"}, {"", 0, 0, 1, "GUIDE OFF"},
        {"G", 1, 1, 1, "GUIDE ON"},  {"", 0, 1, 1, "GUIDE ON"},   {"GM", 1, 0, 0, "GUIDE OFF"},
        {"", 0, 0, 0, "GUIDE OFF"},  {"G", 1, 1, 0, "GUIDE ON"},
    };
    SoundKeys keys;
    Settings settings;
    ASSERT_EQ(settings.landingGuide, 1) << "the guide is on by default";
    int frame = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE("frame " + std::to_string(frame++) + " \"" + step.keys + "\"");
        EXPECT_EQ(keys.step(heldKeys(step.keys), &settings), step.acted);
        EXPECT_EQ(settings.landingGuide, step.guide);
        EXPECT_EQ(settings.musicOn, step.musicOn);
        // The volumes start at full by default and no step here presses a volume key, so they must
        // still be full after every frame.
        EXPECT_EQ(settings.musicVolume, Settings::FullVolume) << "G leaves the volumes";
        EXPECT_STREQ(keys.note(), step.note);
    }
}
