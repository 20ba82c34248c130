#pragma once

#include "game/rules/LandingGuide.h"

class PlayRules;

// The landing guide of one well as a screen shows it: where the falling pair
// will rest and which balls its landing clears. It predicts again only when
// the pair has moved, swapped or come in, never every frame, and it only reads
// the game, so a recording plays back the same with the guide on or off.
class PairGuide {
public:
    // Looks at the rules after their update and predicts again when the pair
    // stands somewhere new, its colours changed or a new pair came in. Answers
    // 1 when it predicted anew.
    int follow(const PlayRules& rules);
    // Forgets the prediction (the guide was hidden, a game began), so the next
    // follow predicts again.
    void forget();
    // 1 when there is a prediction to draw: a pair falls and fits where it
    // stands.
    int shown() const { return predicted; }
    // The colours of the pair the prediction is for, left ball first.
    int leftColour() const { return key.left; }
    int rightColour() const { return key.right; }

    LandingGuide guide;
    int predictions = 0;  // how many times it has predicted, for tests and the bench

private:
    // What the prediction depends on besides the well, which only changes
    // while no pair falls or when one lands.
    struct Key {
        int column = 0;
        int row = 0;
        int left = 0;
        int right = 0;
        int pairsDropped = 0;
    };
    static bool sameKey(const Key& a, const Key& b);

    Key key;
    int valid = 0;  // key holds the pair the prediction was made for
    int predicted = 0;
};
