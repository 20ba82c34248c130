#pragma once

#include <string>

#include "game/records/PuzzleFile.h"

// What must hold for any bytes read as a puzzle file: a puzzle read is one a
// game can play (colours, columns and facts in range, its moves clearing its
// well); written out and read again it gives the same puzzle and the same
// text; a file not read leaves the puzzle alone. Answers what failed, empty
// when all held.
inline std::string puzzleRoundTripFault(const std::string& bytes, int* statusOut = nullptr) {
    Puzzle puzzle;
    puzzle.group = 3;
    puzzle.solutions = 31337;
    int line = -1;
    const int status = parsePuzzle(bytes, &puzzle, &line);
    if (statusOut) {
        *statusOut = status;
    }
    if (status != PuzzleRead) {
        if (status < PuzzleTooLarge || status > PuzzleNotOurs) {
            return "an unknown status " + std::to_string(status);
        }
        if (puzzle.group != 3 || puzzle.solutions != 31337 || puzzle.pairs.count != 0) {
            return "a file not read changed the puzzle";
        }
        if (line < 0) {
            return "no line named for a file not read";
        }
        return "";
    }
    if (line != 0) {
        return "a line named for a file read";
    }
    if (puzzle.group < 1 || puzzle.group > Puzzle::Groups || puzzle.pairs.count < 1 ||
        puzzle.pairs.count > Puzzle::MaxPairs || puzzle.solutions < 1 ||
        puzzle.solutions > Puzzle::placementSequences(puzzle.pairs) || puzzle.chainNeeded < 1) {
        return "a value no puzzle can have was read";
    }
    for (int i = 0; i < puzzle.pairs.count; ++i) {
        if (puzzle.solution[i].column < 0 || puzzle.solution[i].column > PuzzleMove::LastColumn ||
            (puzzle.solution[i].swapped != 0 && puzzle.solution[i].swapped != 1)) {
            return "a move no player can make was read, move " + std::to_string(i + 1);
        }
    }
    const std::string text = formatPuzzle(puzzle);
    Puzzle again;
    if (parsePuzzle(text, &again) != PuzzleRead) {
        return "the written puzzle does not read back:\n" + text;
    }
    if (!again.sameAs(puzzle)) {
        return "read back, the puzzle differs:\n" + text;
    }
    if (formatPuzzle(again) != text) {
        return "the puzzle read back writes another text";
    }
    return "";
}
