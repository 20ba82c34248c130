// PlayRules playing a puzzle: a prepared well and a fixed list of pairs.
#include "game/rules/PlayRules.h"

namespace {

int wellEmpty(const Board& board) {
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            if (board.cell(column, row) != Board::Empty) {
                return 0;
            }
        }
    }
    return 1;
}

}  // namespace

void PlayRules::startPuzzle(const Board& well, const PairList& pairs) {
    start(0);
    board = well;
    puzzle = 1;
    puzzlePairs = pairs;
    dealNextPair();
    currentLeft = nextLeft;
    currentRight = nextRight;
    dealNextPair();
    // A list without a pair leaves nothing to play.
    gameOver = currentLeft == PairList::NoColour;
}

int PlayRules::puzzleSolved() const {
    return puzzle && gameOver && wellEmpty(board);
}

// Asked as the next pair would come in, once the well is at rest.
int PlayRules::puzzleOver() const {
    return puzzle && (nextLeft == PairList::NoColour || wellEmpty(board));
}

void PlayRules::dealNextPair() {
    if (!puzzle) {
        nextLeft = pairColours.next();
        nextRight = pairColours.next();
    } else if (puzzleNext < puzzlePairs.count) {
        nextLeft = puzzlePairs.left[puzzleNext];
        nextRight = puzzlePairs.right[puzzleNext];
        ++puzzleNext;
    } else {
        nextLeft = nextRight = PairList::NoColour;
    }
}
