#pragma once

#include "game/rules/Board.h"
#include "game/rules/Pair.h"
#include "game/rules/PairList.h"

// Where the player puts one pair of a puzzle: the pair comes in at the start
// column, has its colours swapped or not, slides along the top row to its
// column and drops straight down.
struct PuzzleMove {
    static constexpr int LastColumn = Board::Columns - Pair::Cells;  // 10

    int column = Pair::StartColumn;  // the left half of the pair's left ball, 0 to 10
    int swapped = 0;                 // 1: the colours change places before the drop
};

// A puzzle: a prepared well and the pairs to clear it with, all known from the
// start, with one solution and the facts its search measured. The player
// wins when a settle leaves the well empty; the set is made so that no
// solution needs fewer than all the pairs.
class Puzzle {
public:
    static constexpr int MaxPairs = PairList::Capacity;
    static constexpr int Groups = 4;  // groups of rising difficulty, 1 to 4

    // The balls of the well.
    int ballCount() const;
    // How hard the puzzle is, from what its search measured: how rare its
    // solutions are, as the whole bits of placementSequences / solutions,
    // plus 3 for each chain beyond the first that every solution needs.
    // 0 for a puzzle without solutions counted.
    int difficulty() const;
    // 1 when the two hold the same well (grid 0), pairs, moves and facts.
    int sameAs(const Puzzle& other) const;

    // The placement sequences a search chooses among: 22 for a pair of two
    // colours (11 columns, both orders), 11 for a pair of one colour,
    // multiplied over the pairs.
    static long long placementSequences(const PairList& pairs);

    Board well;  // at rest, as a settle leaves it; only grid 0 counts
    PairList pairs;
    PuzzleMove solution[MaxPairs];  // one move for each pair
    int group = 1;
    // Measured by PuzzleSolver: how many placement sequences clear the well
    // (fewer is harder) and the least a solution can do with as its longest
    // chain (a puzzle of chain 2 cannot be solved without one).
    long long solutions = 0;
    int chainNeeded = 0;
};
