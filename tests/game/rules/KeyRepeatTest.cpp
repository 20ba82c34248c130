// Key repeat driven by scripts of held keys and frame times, each frame
// checked against the moves it should give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/rules/KeyRepeat.h"

namespace {

// A power of two, so that summed frame times are exact.
constexpr float Frame = 1.0f / 64.0f;

// `frames` frames in a row, each of dt seconds with the same keys held
// ("L", "R", "D" in any mix; "" for none), each giving the same moves.
struct Step {
    int frames;
    const char* keys;
    bool fallDue;
    int slide;
    int drop;
    float dt = Frame;
};

struct Script {
    const char* name;
    std::vector<Step> steps;
    int latchAfter;
    float timerAfter;
};

KeyRepeat::Held heldKeys(const std::string& keys) {
    KeyRepeat::Held held;
    held.left = keys.find('L') != std::string::npos;
    held.right = keys.find('R') != std::string::npos;
    held.down = keys.find('D') != std::string::npos;
    return held;
}

}  // namespace

TEST(KeyRepeatTest, ScriptsOfHeldKeysGiveTheirMoves) {
    const Script scripts[] = {
        // 20 frames of 1/64 s are 0.3125 s: the first past the delay.
        {"a press moves at once, waits 0.3 s, then repeats every other frame",
         {{1, "L", false, -1, 0},
          {19, "L", false, 0, 0},
          {1, "L", false, -1, 0},
          {1, "L", false, 0, 0},
          {1, "L", false, -1, 0},
          {1, "L", false, 0, 0},
          {1, "L", false, -1, 0}},
         1,
         KeyRepeat::RepeatRestart + Frame},
        {"right repeats the same way",
         {{1, "R", false, 1, 0}, {19, "R", false, 0, 0}, {1, "R", false, 1, 0}},
         1,
         KeyRepeat::RepeatRestart + Frame},
        // Slow frames: past the delay after two, then every frame, as each
        // frame is longer than the repeat interval.
        {"long frames repeat every frame once repeating",
         {{1, "L", false, -1, 0, 0.25f},
          {1, "L", false, 0, 0, 0.25f},
          {3, "L", false, -1, 0, 0.25f}},
         0,
         KeyRepeat::RepeatRestart},
        {"letting go re-arms at once",
         {{1, "L", false, -1, 0},
          {5, "L", false, 0, 0},
          {1, "", false, 0, 0},
          {1, "L", false, -1, 0}},
         1,
         Frame},
        {"a tap each other frame moves each time",
         {{1, "R", false, 1, 0},
          {1, "", false, 0, 0},
          {1, "R", false, 1, 0},
          {1, "", false, 0, 0},
          {1, "R", false, 1, 0}},
         1,
         Frame},
        {"left wins when both sides are held",
         {{1, "LR", false, -1, 0}, {19, "LR", false, 0, 0}, {1, "LR", false, -1, 0}},
         1,
         KeyRepeat::RepeatRestart + Frame},
        {"changing sides without letting go waits for the repeat",
         {{1, "L", false, -1, 0}, {19, "R", false, 0, 0}, {1, "R", false, 1, 0}},
         1,
         KeyRepeat::RepeatRestart + Frame},
        // A frame with a drop does not advance the timer: down repeats every
        // third frame.
        {"down drops at once, then repeats every third frame",
         {{1, "D", false, 0, 1},
          {20, "D", false, 0, 0},
          {1, "D", false, 0, 1},
          {2, "D", false, 0, 0},
          {1, "D", false, 0, 1},
          {2, "D", false, 0, 0},
          {1, "D", false, 0, 1}},
         1,
         KeyRepeat::RepeatRestart},
        {"a slide latches, so down waits for the repeat",
         {{1, "LD", false, -1, 0}, {19, "LD", false, 0, 0}, {1, "LD", false, -1, 0}},
         1,
         KeyRepeat::RepeatRestart + Frame},
        {"the timed fall drops with no key held and leaves the keys armed",
         {{3, "", false, 0, 0}, {1, "", true, 0, 1}, {1, "L", false, -1, 0}},
         1,
         Frame},
        {"the timed fall drops in the frame of a slide",
         {{1, "L", true, -1, 1}, {1, "L", false, 0, 0}},
         1,
         Frame},
        // The fall's frame latches and holds the timer, so the repeat comes a
        // frame later than it would.
        {"a timed fall during a hold delays the repeat by its frame",
         {{1, "L", false, -1, 0},
          {9, "L", false, 0, 0},
          {1, "L", true, 0, 1},
          {10, "L", false, 0, 0},
          {1, "L", false, -1, 0}},
         1,
         KeyRepeat::RepeatRestart + Frame},
        {"down and then nothing held re-arms at once",
         {{1, "D", false, 0, 1}, {1, "", false, 0, 0}, {1, "D", false, 0, 1}},
         1,
         0.0f},
        {"nothing held does nothing", {{50, "", false, 0, 0}}, 0, 0.0f},
    };
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        KeyRepeat repeat;
        int frame = 0;
        for (const Step& step : script.steps) {
            for (int i = 0; i < step.frames; ++i) {
                ++frame;
                const KeyRepeat::Moves moves =
                    repeat.step(heldKeys(step.keys), step.fallDue, step.dt);
                EXPECT_EQ(moves.slide, step.slide)
                    << "frame " << frame << " keys '" << step.keys << "'";
                EXPECT_EQ(moves.drop, step.drop)
                    << "frame " << frame << " keys '" << step.keys << "'";
            }
        }
        EXPECT_EQ(repeat.latch, script.latchAfter);
        EXPECT_FLOAT_EQ(repeat.timer, script.timerAfter);
    }
}
