#include <gtest/gtest.h>

#include <initializer_list>
#include <set>
#include <string>

#include "core/Bindings.h"
#include "core/KeyCode.h"
#include "core/KeyboardQuery.h"

namespace {

// A keyboard with exactly these keys held.
class HeldKeys : public KeyboardQuery {
public:
    HeldKeys(std::initializer_list<int> keys) : keys(keys) {}
    explicit HeldKeys(const std::set<int>& keys) : keys(keys) {}
    int isKeyDown(int code) override { return keys.count(code) ? 1 : 0; }

private:
    std::set<int> keys;
};

ActionSet setOf(std::initializer_list<Action> actions) {
    ActionSet set;
    for (Action action : actions) {
        set.add(action);
    }
    return set;
}

std::string describe(ActionSet set) {
    const char* const names[] = {"Left",  "Right", "Up",    "Down",    "Swap",   "Confirm",
                                 "Pause", "Help",  "Music", "Quieter", "Louder", "FullScreen",
                                 "Quit",  "Retry", "Back",  "Guide",   "Skip"};
    static_assert(sizeof names / sizeof names[0] == static_cast<size_t>(Action::Count),
                  "a name for every action");
    std::string text = "{";
    for (int action = 0; action < static_cast<int>(Action::Count); ++action) {
        if (set.has(static_cast<Action>(action))) {
            text += std::string(" ") + names[action];
        }
    }
    return text + " }";
}

}  // namespace

// Every key the game reads, alone, and the actions it holds for player 1.
TEST(BindingsTest, EachDefaultKeyHoldsItsActionsForPlayerOne) {
    struct Case {
        int key;
        ActionSet actions;
    };
    const Case cases[] = {
        {KeyLeft, setOf({Action::Left})},
        {KeyPad4, setOf({Action::Left})},
        {KeyRight, setOf({Action::Right})},
        {KeyPad6, setOf({Action::Right})},
        {KeyUp, setOf({Action::Up})},
        {KeyPad8, setOf({Action::Up})},
        {KeyDown, setOf({Action::Down})},
        {KeyPad2, setOf({Action::Down})},
        // Space and keypad 5 swap in play and confirm on the menus.
        {KeySpace, setOf({Action::Swap, Action::Confirm})},
        {KeyPad5, setOf({Action::Swap, Action::Confirm})},
        // Enter never swaps.
        {KeyEnter, setOf({Action::Confirm})},
        {KeyPadEnter, setOf({Action::Confirm})},
        {KeyP, setOf({Action::Pause})},
        {KeyPause, setOf({Action::Pause})},
        {KeyF1, setOf({Action::Help})},
        {KeyM, setOf({Action::Music})},
        {KeyMinus, setOf({Action::Quieter})},
        {KeyPadMinus, setOf({Action::Quieter})},
        {KeyEquals, setOf({Action::Louder})},
        {KeyPadPlus, setOf({Action::Louder})},
        {KeyF11, setOf({Action::FullScreen})},
        {KeyEscape, setOf({Action::Quit})},
        // A puzzle's own keys.
        {KeyR, setOf({Action::Retry})},
        {KeyBackspace, setOf({Action::Back})},
        // The landing guide off and on.
        {KeyG, setOf({Action::Guide})},
        // The lesson's own key.
        {KeyTab, setOf({Action::Skip})},
        // Keys the game gives no meaning, the Alt of Alt+Enter among them.
        {KeyLeftAlt, ActionSet()},
        {0x2C, ActionSet()},  // Z
    };
    const Bindings& bindings = Bindings::defaults();
    for (const Case& c : cases) {
        HeldKeys keys{c.key};
        EXPECT_EQ(bindings.keyboardActions(keys, 0), c.actions)
            << "key " << c.key << ": " << describe(bindings.keyboardActions(keys, 0));
        EXPECT_EQ(bindings.keyboardActions(keys, 1), ActionSet())
            << "key " << c.key << " is player 1's alone";
    }
}

// A second player at the same keyboard plays with the left hand; those keys
// are nothing to player 1.
TEST(BindingsTest, TheLetterKeysArePlayerTwos) {
    struct Case {
        int key;
        ActionSet actions;
    };
    const Case cases[] = {
        {KeyA, setOf({Action::Left})},
        {KeyD, setOf({Action::Right})},
        {KeyS, setOf({Action::Down})},
        {KeyW, setOf({Action::Up, Action::Swap, Action::Confirm})},
    };
    const Bindings& bindings = Bindings::defaults();
    for (const Case& c : cases) {
        HeldKeys keys{c.key};
        EXPECT_EQ(bindings.keyboardActions(keys, 1), c.actions)
            << "key " << c.key << ": " << describe(bindings.keyboardActions(keys, 1));
        EXPECT_EQ(bindings.keyboardActions(keys, 0), ActionSet()) << "key " << c.key;
    }
}

TEST(BindingsTest, KeysHeldTogetherHoldEveryActionOfEach) {
    HeldKeys keys{KeyPad4, KeyUp, KeyEnter, KeyF1};
    EXPECT_EQ(Bindings::defaults().keyboardActions(keys, 0),
              setOf({Action::Left, Action::Up, Action::Confirm, Action::Help}));
    HeldKeys none{};
    EXPECT_EQ(Bindings::defaults().keyboardActions(none, 0), ActionSet());
}

TEST(BindingsTest, EachDefaultControllerButtonHoldsItsActions) {
    struct Case {
        ControllerButton button;
        ActionSet actions;
    };
    const Case cases[] = {
        {ControllerButton::DpadLeft, setOf({Action::Left})},
        {ControllerButton::DpadRight, setOf({Action::Right})},
        {ControllerButton::DpadUp, setOf({Action::Up})},
        {ControllerButton::DpadDown, setOf({Action::Down})},
        {ControllerButton::A, setOf({Action::Swap, Action::Confirm})},
        // B swaps but never confirms: a swap in play never leaves a screen.
        {ControllerButton::B, setOf({Action::Swap})},
        {ControllerButton::Start, setOf({Action::Pause, Action::Confirm})},
        // Buttons no other screen reads: a puzzle's retry and its way back, and
        // the lesson's skip.
        {ControllerButton::Y, setOf({Action::Retry})},
        {ControllerButton::Back, setOf({Action::Back})},
        {ControllerButton::X, setOf({Action::Skip})},
    };
    const Bindings& bindings = Bindings::defaults();
    for (const Case& c : cases) {
        EXPECT_EQ(bindings.controllerActions(buttonBit(c.button)), c.actions)
            << "button " << static_cast<int>(c.button) << ": "
            << describe(bindings.controllerActions(buttonBit(c.button)));
    }
    EXPECT_EQ(bindings.controllerActions(0), ActionSet());
    EXPECT_EQ(bindings.controllerActions(buttonBit(ControllerButton::DpadLeft) |
                                         buttonBit(ControllerButton::B)),
              setOf({Action::Left, Action::Swap}));
}

// A table of its own, as the settings will give one: rows for player 2 hold
// player 2's actions only, and a key left out of the table holds nothing.
TEST(BindingsTest, ATableGivenPlaysAsItSays) {
    Bindings table;
    table.keyRows = {{KeySpace, 0, Action::Swap}, {30, 1, Action::Left}, {32, 1, Action::Swap}};
    table.buttonRows = {{ControllerButton::B, Action::Confirm}};
    struct Case {
        std::set<int> keys;
        ActionSet first;
        ActionSet second;
    };
    const Case cases[] = {
        {{KeySpace}, setOf({Action::Swap}), ActionSet()},
        {{30}, ActionSet(), setOf({Action::Left})},
        {{30, 32, KeySpace}, setOf({Action::Swap}), setOf({Action::Left, Action::Swap})},
        {{KeyLeft, KeyEnter}, ActionSet(), ActionSet()},
    };
    for (const Case& c : cases) {
        HeldKeys keys(c.keys);
        EXPECT_EQ(table.keyboardActions(keys, 0), c.first)
            << describe(table.keyboardActions(keys, 0));
        EXPECT_EQ(table.keyboardActions(keys, 1), c.second)
            << describe(table.keyboardActions(keys, 1));
    }
    EXPECT_EQ(table.controllerActions(buttonBit(ControllerButton::B)), setOf({Action::Confirm}));
    EXPECT_EQ(table.controllerActions(buttonBit(ControllerButton::A)), ActionSet());
}
