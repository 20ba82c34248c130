#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "game/rules/Puzzle.h"

// A puzzle's file, as text (docs/puzzles.md). Version 1:
//
//     trimarble puzzle 1
//     group <1 to 4>
//     well
//     <11 rows of 14 cells, the top row first>
//     pairs <the pairs as dealt, two colour letters each>
//     moves <a move for each pair: its column, 0 to 10, with s when swapped>
//     solutions <placement sequences that clear the well>
//     chain <the least longest chain a solution needs>
//     end
//
// A cell is '.' or half a ball: R, B, G, L, Y for the left half of a red,
// blue, green, light blue or yellow ball and the small letter for its right
// half. Fields are one space apart, a newline ends every line (a CR before it
// is accepted, and the last newline may be missing). Pure: no files are
// touched here.

// What parsePuzzle found.
enum PuzzleFileStatus {
    PuzzleRead = 1,
    PuzzleNotOurs = 0,     // another header, or a version before 1
    PuzzleNewer = -1,      // a later version of the file
    PuzzleTruncated = -2,  // it stops before its "end" line
    PuzzleBadLine = -3,    // a line out of its place, malformed or out of range
    PuzzleBadWell = -4,    // no ball, not at rest, a triangle ready to clear, the top blocked
    PuzzleUnsolved = -5,   // its moves do not clear its well
    PuzzleTooLarge = -6,   // longer than MaxPuzzleBytes
};

// The largest puzzle file read; ours are about 250 bytes.
constexpr size_t MaxPuzzleBytes = 4096;

// Reads a puzzle's text. Answers a PuzzleFileStatus and writes *puzzle only
// on PuzzleRead; on a bad line, *faultLine (when given) is its number,
// counted from 1. The moves are played through the board's rules: a file
// whose moves leave a ball is not read.
int parsePuzzle(std::string_view text, Puzzle* puzzle, int* faultLine = nullptr);

// The file's text for a puzzle. A puzzle the file cannot hold (a colour or
// a value out of range) gives text that parsePuzzle refuses.
std::string formatPuzzle(const Puzzle& puzzle);

// A few words for a status, for "trimarble: cannot load PATH: <words>".
const char* puzzleStatusText(int status);
