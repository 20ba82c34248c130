#include "game/screens/PairGuide_internal.h"

#include "game/rules/PlayRules.h"

bool PairGuide::sameKey(const Key& a, const Key& b) {
    return a.column == b.column && a.row == b.row && a.left == b.left && a.right == b.right &&
           a.pairsDropped == b.pairsDropped;
}

int PairGuide::follow(const PlayRules& rules) {
    // No pair falls while the well settles or after game over; the pair that
    // comes in next is new whatever its place and colours.
    if (rules.busy || rules.gameOver) {
        forget();
        return 0;
    }
    Key now;
    now.column = rules.pieceColumn;
    now.row = rules.pieceRow;
    now.left = rules.currentLeft;
    now.right = rules.currentRight;
    now.pairsDropped = rules.pairsDropped;
    if (valid && sameKey(now, key)) {
        return 0;
    }
    key = now;
    valid = 1;
    predicted = guide.predict(rules.board, rules.piece(), now.left, now.right);
    ++predictions;
    return 1;
}

void PairGuide::forget() {
    valid = 0;
    predicted = 0;
}
