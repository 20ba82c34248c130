#pragma once

#include "core/ActionSet.h"

// Which page of the key card shows, the keys or the rules, turned with Left
// and Right while the card is up (the game is held then, so they move
// nothing else). Every screen that shows the card keeps one.
class CardPages {
public:
    static constexpr int Keys = 0;
    static constexpr int Rules = 1;

    // The keys page (or the one given), as the card opens; a Left or Right
    // held as it opens turns nothing until let go.
    void open(int page = Keys) {
        shown = page;
        latch = 1;
    }
    // Turns to the other page on a fresh press of Left or Right (two pages:
    // either one turns). Answers 1 when it turned.
    int follow(const ActionSet& held) {
        const int turn = held.has(Action::Left) || held.has(Action::Right);
        const int fresh = turn && !latch;
        latch = turn;
        if (fresh) {
            shown = shown == Keys ? Rules : Keys;
        }
        return fresh;
    }
    int page() const { return shown; }

private:
    int shown = Keys;
    int latch = 1;
};
