// Alt+Enter toggles full screen; the Enter of that chord must not reach the
// game as a confirm, while every other Enter must.
#include "platform/EnterHold_internal.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "core/KeyCode.h"

namespace {

// One poll of the keyboard: which keys are down, and which Enter keys the
// snapshot should show afterwards ("E" the main Enter, "K" the keypad's).
struct Poll {
    std::vector<int> down;
    const char* enterShown;
};

std::string shownEnters(const unsigned char* snapshot) {
    std::string shown;
    if (snapshot[KeyEnter] & 0x80) {
        shown += "E";
    }
    if (snapshot[KeyPadEnter] & 0x80) {
        shown += "K";
    }
    return shown;
}

TEST(EnterHoldTest, AnEnterPressedWithAltIsHeldBackUntilItIsLetGo) {
    struct Case {
        const char* what;
        std::vector<Poll> polls;
    } cases[] = {
        {"Enter alone", {{{KeyEnter}, "E"}, {{KeyEnter}, "E"}, {{}, ""}}},
        {"left Alt then Enter",
         {{{KeyLeftAlt}, ""},
          {{KeyLeftAlt, KeyEnter}, ""},
          {{KeyLeftAlt, KeyEnter}, ""},
          // Alt let go first: the Enter still held is the chord's.
          {{KeyEnter}, ""},
          {{}, ""},
          // The next press is a press of its own.
          {{KeyEnter}, "E"}}},
        {"right Alt and Enter in the same poll", {{{KeyRightAlt, KeyEnter}, ""}, {{}, ""}}},
        {"keypad Enter with Alt",
         {{{KeyLeftAlt, KeyPadEnter}, ""}, {{KeyPadEnter}, ""}, {{}, ""}, {{KeyPadEnter}, "K"}}},
        {"Alt pressed while Enter is held changes nothing",
         {{{KeyEnter}, "E"}, {{KeyEnter, KeyLeftAlt}, "E"}, {{KeyLeftAlt}, ""}}},
        {"the other Enter pressed alone during a chord shows",
         {{{KeyLeftAlt, KeyEnter}, ""},
          {{KeyEnter}, ""},
          {{KeyEnter, KeyPadEnter}, "K"},
          {{KeyPadEnter}, "K"}}},
        {"Enter again with Alt still down after a chord is held back too",
         {{{KeyLeftAlt, KeyEnter}, ""}, {{KeyLeftAlt}, ""}, {{KeyLeftAlt, KeyEnter}, ""}}},
    };
    for (const Case& c : cases) {
        EnterHold hold;
        for (size_t i = 0; i < c.polls.size(); ++i) {
            unsigned char snapshot[256];
            std::memset(snapshot, 0, sizeof snapshot);
            for (int key : c.polls[i].down) {
                snapshot[key] = 0x80;
            }
            hold.apply(snapshot);
            EXPECT_EQ(shownEnters(snapshot), c.polls[i].enterShown) << c.what << ", poll " << i;
            // Only Enter keys are ever held back.
            for (int key : c.polls[i].down) {
                if (key != KeyEnter && key != KeyPadEnter) {
                    EXPECT_EQ(snapshot[key], 0x80) << c.what << ", key " << key;
                }
            }
        }
    }
}

}  // namespace
