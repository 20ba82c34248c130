#pragma once

// Wells drawn as text, so a board test reads like the rule it checks and a
// failing one prints the well it got beside the well it expected.
//
// One string per row, 14 characters, one per half-ball cell. A ball is its
// colour's capital at its left half and the small letter at its right half:
// R red, B blue, G green, L light blue, Y yellow, V void; X x a marked ball;
// '.' an empty cell. A picture of fewer than 11 rows shows the bottom of the
// well: its last row is row 10.

#include <string>
#include <vector>

#include "game/rules/Board.h"

using Picture = std::vector<std::string>;

// Places the balls of a picture into a grid of the board (through placeBall)
// and answers "" or a description of what in the picture is not a ball.
std::string drawWell(Board& board, const Picture& rows, int grid = 0);

// Grid 0 of the board as 11 text rows separated by newlines.
std::string showWell(const Board& board);

// A picture in the same full 11-row form as showWell, for comparing.
std::string showPicture(const Picture& rows);

// The character showWell uses for one cell code ('?' for codes a well never holds).
char cellCharacter(int code);
