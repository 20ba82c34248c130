#pragma once

#include <cstdint>

#include "core/RefCounted.h"

// The rule engine of the well: where balls rest, how loose balls roll and fall,
// which touching balls match and the chain the score is computed from. It knows
// nothing of time, input, pictures or sound; the play screen places balls, calls
// step at its own pace and reads cells and counters.
//
// The well is 14 columns (half a ball each) by 11 rows (one ball each); row 0
// is the top. A ball covers two cells of one row and is addressed by its left
// half, so left halves lie in columns 0 to 12.
class Board : public RefCounted {
public:
    static constexpr int Columns = 14;
    static constexpr int Rows = 11;
    static constexpr int CellCount = Columns * Rows;

    // Cell codes. 0 to 5 is the left half of a ball of that colour, colour + 6
    // its right half.
    static constexpr int32_t Colours = 6;
    static constexpr int32_t Marked = 99;        // left half of a ball about to clear
    static constexpr int32_t MarkedRight = 100;  // right half of a marked ball
    static constexpr int32_t Empty = 999;
    static constexpr int32_t OutOfRange = 9999;  // what positions outside the well read as

    // Whether code is the left half of a ball of some colour: what is drawn
    // and what matches. Right halves and marked balls are not.
    static bool isBall(int32_t code) { return code >= 0 && code < Colours; }

    // The step that runs next.
    static constexpr int32_t Roll = 0;   // half-supported balls roll half a column
    static constexpr int32_t Fall = 1;   // unsupported balls drop one row
    static constexpr int32_t Match = 2;  // triangles found, their touching groups marked
    static constexpr int32_t Clear = 3;  // marked balls removed

    // Both grids empty, every counter 0, one reference held by the creator.
    Board();

    // Empties all cells of grid 0 or 1; anything else does nothing.
    void clearGrid(int grid);
    // Copies a whole grid over the other; does nothing unless the two indices
    // are 0 and 1 in some order.
    void copyGrid(int source, int target);
    // The code in grid 0 at (column, row); OutOfRange outside the well.
    int32_t cell(int column, int row) const;
    // Writes a ball (its left half code and the partner code to its right)
    // into grid 0 or 1. Answers 1, or 0 when the ball would leave the well or
    // one of its two cells is taken.
    int placeBall(int column, int row, int32_t code, int grid);
    // Empties the two cells of the ball whose left half is at (column, row) in
    // grid 0. Positions where no ball can rest are ignored.
    void removeBall(int column, int row);
    // Marks in the target grid the ball at (column, row) and every ball of the
    // colour touching it, directly or through others, as seen in the source
    // grid. Answers how many balls this call newly counted (0 if the start was
    // already marked).
    int markGroup(int column, int row, int32_t colour, int sourceGrid, int targetGrid);
    // Runs the step named by state(). Answers 1 while the well still has work
    // to do, 0 once it is at rest. With checkMatches 0 nothing ever matches.
    int step(int checkMatches);

    int state() const { return currentState; }
    // 1 from a Match step that marked balls until the Clear step after it.
    int groupsMarked() const { return marked; }
    // 1 when the last step was a Fall step in which a ball dropped.
    int ballsFell() const { return fell; }
    // Successful Match steps in a row since the last one that found nothing.
    int chain() const { return chainLength; }
    // Balls marked by all Match steps of the current chain together.
    int clearedCount() const { return cleared; }
    // Those of them that were of one colour (0 to Colours - 1); 0 for any
    // other code. A group is of one colour, so these add up to clearedCount.
    int clearedOf(int32_t colour) const { return isBall(colour) ? clearedByColour[colour] : 0; }

private:
    int32_t read(int grid, int column, int row) const;
    void write(int grid, int column, int row, int32_t code);
    int stepRoll();
    int stepFall(int checkMatches);
    int stepMatch();
    int stepClear();

    int32_t grids[2][CellCount];
    int32_t currentState = Roll;
    int32_t marked = 0;
    int32_t fell = 0;
    int32_t chainLength = 0;
    int32_t cleared = 0;
    int32_t clearedByColour[Colours] = {};
};
