#pragma once

#include "game/rules/Board.h"
#include "game/rules/PairList.h"
#include "game/rules/Puzzle.h"

// What a search of a puzzle found.
struct PuzzleSearch {
    // Placement sequences that clear the well: a sequence is a move for each
    // pair played until the well is empty, the pairs run out or the top is
    // blocked, and a pair of one colour counts its swap once.
    long long solutions = 0;
    // The placement sequences the search chooses among, reachable or not
    // (Puzzle::placementSequences).
    long long sequences = 1;
    int chainNeeded = 0;  // the least longest chain over the solutions; 0 without one
    int fewestPairs = 0;  // the fewest pairs a solution uses; 0 without one
    // The first solution in search order (columns from the left, colours as
    // dealt before swapped): its moves and how many.
    PuzzleMove first[PairList::Capacity];
    int firstLength = 0;
    long long wellsSettled = 0;  // pairs the search played through the rules: its cost
};

// Searches every placement of a puzzle's pairs through the board's own rules:
// each pair slides along the top row to one of the 11 columns, in either
// colour order, drops and settles as in the game. Wells met again with the
// same pairs to come are looked up, not searched again; a colour left with
// one or two balls ends a branch, since no clear can take them.
class PuzzleSolver {
public:
    // Searches the well (at rest) with the pairs; answers 1 when some sequence
    // clears it. *found is written either way.
    int solve(const Board& well, const PairList& pairs, PuzzleSearch* found);

    // One pair played as the game plays it: it comes in at the start column
    // (it must fit there), takes its colours in the move's order, slides
    // along the top row to the move's column, drops to rest and lands, and
    // the well settles with matches. Answers 1 when the pair landed, 0 (the
    // well perhaps changed) when it could not reach its column. *chain: the
    // longest chain of the settle, 0 when nothing cleared.
    static int place(Board& well, int leftColour, int rightColour, const PuzzleMove& move,
                     int* chain);
    // The moves played in order from the well as the game plays a puzzle:
    // answers 1 when the settle after the last of them leaves the well
    // empty; 0 when balls are left, or the game would have refused a move
    // (the well already empty, the top blocked, a column out of reach, more
    // moves than pairs).
    static int clears(const Board& well, const PairList& pairs, const PuzzleMove* moves, int count);
};
