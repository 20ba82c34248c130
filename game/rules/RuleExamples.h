#pragma once

class Board;

// The small wells the key card's rules page draws, one for each thing a new
// player must see: what makes a triangle and what does not, when a ball
// rolls and when it stays, and a chain. They are built into real boards and
// run by the board's own steps, both by the page (for what comes after) and
// by the tests (to prove each caption), so the page shows what the game does.
//
// An example is a picture of the bottom rows of the well, one character a
// half-ball cell: a ball is its colour's capital at its left half and the
// small letter at its right half (R red, B blue, G green, L light blue,
// Y yellow, V void), '.' an empty cell. Its last row stands on the floor and
// its first column at column Left, away from both walls, so that only the
// balls drawn decide what happens.
class RuleExamples {
public:
    // What an example shows.
    static constexpr int Clears = 0;   // a triangle: it and its touching group clear
    static constexpr int NoClear = 1;  // three touching balls that are no triangle
    static constexpr int Rolls = 2;    // a half-supported ball with room rolls off
    static constexpr int Stays = 3;    // a half-supported ball without room stays
    static constexpr int Chain = 4;    // a clear lets balls fall into a second one

    static constexpr int MaxRows = 3;
    struct Example {
        const char* caption;        // under its picture, in capitals
        int shows;                  // Clears to Chain
        const char* rows[MaxRows];  // top first; null past the picture's height
    };

    static constexpr int Count = 6;
    static constexpr int Left = 4;

    // The example at index 0 to Count - 1; the first one for any other.
    static const Example& example(int index);
    // The index of the first example that shows the given thing; -1 for none.
    static int first(int shows);
    // How many rows and half-ball columns its picture has.
    static int rows(int index);
    static int columns(int index);
    // Empties grid 0 of the board and places the example's balls in it.
    // Answers 1, or 0 for an index out of range (the board left empty).
    static int build(int index, Board* board);
    // Steps the board until the Match step that finds the link'th clear of
    // its chain is next (link 1: the first clear), so the board shows the
    // balls of that clear in place. Answers 1, or 0 when the board comes to
    // rest first.
    static int stepToClear(Board* board, int link);
    // Steps the board until it is at rest; answers the longest chain seen.
    static int settle(Board* board);
};
