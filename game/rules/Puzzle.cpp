/*
 * Measures and compares puzzles. The grade combines how few placement sequences solve a puzzle
 * with the chain they need, so solutions and chainNeeded must be filled in before difficulty is
 * asked.
 */
#include "game/rules/Puzzle.h"

int Puzzle::ballCount() const {
    int balls = 0;
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            balls += Board::isBall(well.cell(column, row));
        }
    }
    return balls;
}

long long Puzzle::placementSequences(const PairList& pairs) {
    long long sequences = 1;
    for (int i = 0; i < pairs.count; ++i) {
        // One two-colour pair and one single-colour pair give 22 * 11 = 242.
        sequences *= (pairs.sameColours(i) ? 1 : 2) * (PuzzleMove::LastColumn + 1);
    }
    return sequences;
}

int Puzzle::difficulty() const {
    // Also keeps the division below from dividing by zero.
    if (solutions < 1) {
        return 0;
    }
    // Whole numbers only, so every machine grades a puzzle alike.
    long long rarity = placementSequences(pairs) / solutions;
    int bits = 0;
    // Counts halvings: 242 sequences with 10 solutions give 24, then 12, 6, 3, 1, so 4 bits.
    while (rarity >= 2) {
        rarity /= 2;
        ++bits;
    }
    return bits + 3 * (chainNeeded > 1 ? chainNeeded - 1 : 0);
}

int Puzzle::sameAs(const Puzzle& other) const {
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            if (well.cell(column, row) != other.well.cell(column, row)) {
                return 0;
            }
        }
    }
    if (pairs.count != other.pairs.count || group != other.group || solutions != other.solutions ||
        chainNeeded != other.chainNeeded) {
        return 0;
    }
    // The counts are known to be equal here, and moves beyond them are ignored.
    for (int i = 0; i < pairs.count; ++i) {
        if (pairs.left[i] != other.pairs.left[i] || pairs.right[i] != other.pairs.right[i] ||
            solution[i].column != other.solution[i].column ||
            solution[i].swapped != other.solution[i].swapped) {
            return 0;
        }
    }
    return 1;
}
