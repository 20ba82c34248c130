/*
 * Builds the default binding table and turns held keys or controller buttons into an ActionSet.
 * Both lookups walk their whole row list and add the action of each row that matches, so
 * overlapping rows combine rather than compete. Keyboard rows carry a player number; button rows
 * do not, so the caller decides whose actions a controller's result joins.
 */
#include "core/Bindings.h"

#include <iterator>

#include "core/KeyCode.h"
#include "core/KeyboardQuery.h"

namespace {

Bindings makeDefaults() {
    Bindings made;
    // The last six rows are a second player's, under the left hand.
    const Bindings::KeyRow keys[] = {
        {KeyLeft, 0, Action::Left},      {KeyPad4, 0, Action::Left},
        {KeyRight, 0, Action::Right},    {KeyPad6, 0, Action::Right},
        {KeyUp, 0, Action::Up},          {KeyPad8, 0, Action::Up},
        {KeyDown, 0, Action::Down},      {KeyPad2, 0, Action::Down},
        {KeySpace, 0, Action::Swap},     {KeyPad5, 0, Action::Swap},
        {KeySpace, 0, Action::Confirm},  {KeyPad5, 0, Action::Confirm},
        {KeyEnter, 0, Action::Confirm},  {KeyPadEnter, 0, Action::Confirm},
        {KeyP, 0, Action::Pause},        {KeyPause, 0, Action::Pause},
        {KeyF1, 0, Action::Help},        {KeyM, 0, Action::Music},
        {KeyMinus, 0, Action::Quieter},  {KeyPadMinus, 0, Action::Quieter},
        {KeyEquals, 0, Action::Louder},  {KeyPadPlus, 0, Action::Louder},
        {KeyF11, 0, Action::FullScreen}, {KeyEscape, 0, Action::Quit},
        {KeyR, 0, Action::Retry},        {KeyBackspace, 0, Action::Back},
        {KeyG, 0, Action::Guide},        {KeyTab, 0, Action::Skip},
        {KeyA, 1, Action::Left},         {KeyD, 1, Action::Right},
        {KeyW, 1, Action::Up},           {KeyS, 1, Action::Down},
        {KeyW, 1, Action::Swap},         {KeyW, 1, Action::Confirm},
    };
    // The array is local to this function, so its rows are copied into the vector that the table
    // owns.
    made.keyRows.assign(std::begin(keys), std::end(keys));
    // A swaps and confirms; B only swaps, so a swap in play never leaves a
    // screen; Start pauses in play and confirms elsewhere; Y starts a puzzle
    // again and Back leaves it; X skips a step of the lesson.
    const Bindings::ButtonRow buttons[] = {
        {ControllerButton::DpadLeft, Action::Left}, {ControllerButton::DpadRight, Action::Right},
        {ControllerButton::DpadUp, Action::Up},     {ControllerButton::DpadDown, Action::Down},
        {ControllerButton::A, Action::Swap},        {ControllerButton::A, Action::Confirm},
        {ControllerButton::B, Action::Swap},        {ControllerButton::Start, Action::Pause},
        {ControllerButton::Start, Action::Confirm}, {ControllerButton::Y, Action::Retry},
        {ControllerButton::Back, Action::Back},     {ControllerButton::X, Action::Skip},
    };
    made.buttonRows.assign(std::begin(buttons), std::end(buttons));
    return made;
}

}  // namespace

const Bindings& Bindings::defaults() {
    // Built on the first call and kept until the program ends, so callers may hold on to the
    // returned reference.
    static const Bindings table = makeDefaults();
    return table;
}

ActionSet Bindings::keyboardActions(KeyboardQuery& keys, int player) const {
    ActionSet held;
    // There is no early exit, because one key may stand in several rows. With only KeyW down,
    // player number 1 gets Up, Swap and Confirm, while player number 0 gets an empty set.
    for (const KeyRow& row : keyRows) {
        if (row.player == player && keys.isKeyDown(row.key)) {
            held.add(row.action);
        }
    }
    return held;
}

ActionSet Bindings::controllerActions(uint32_t buttonsDown) const {
    ActionSet held;
    // Start alone is bit 6, so buttonsDown is 64 and its two rows give Pause and Confirm. Bits
    // without a row add nothing.
    for (const ButtonRow& row : buttonRows) {
        if (buttonsDown & buttonBit(row.button)) {
            held.add(row.action);
        }
    }
    return held;
}
