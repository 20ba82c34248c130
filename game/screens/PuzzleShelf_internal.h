#pragma once

#include <string>
#include <vector>

#include "game/rules/Puzzle.h"

class PuzzleBook;

// The puzzles the select screen offers and the puzzle screen plays, loaded
// once, and the player's progress through them: shared by the two screens.
class PuzzleShelf {
public:
    // Reads every puzzle of folder (PuzzleLoader); answers how many.
    int load(const std::string& folder);
    int count() const { return static_cast<int>(puzzles.size()); }
    const Puzzle& puzzle(int index) const { return puzzles[static_cast<size_t>(index)]; }
    const std::string& name(int index) const { return names[static_cast<size_t>(index)]; }

    // The fewest pairs the puzzle was solved with, or 0 when unsolved or no
    // progress is kept.
    int fewestPairs(int index) const;
    // Counts the puzzle solved with pairs: into the book, or for the run.
    void recordSolve(int index, int pairs);
    // How many of a group's puzzles (1 to Puzzle::Groups) are solved.
    int solvedInGroup(int group) const;
    // 1 when the group is open (PuzzleProgress's rule).
    int groupOpen(int group) const;
    // The index of the group's first puzzle, and how many the group holds.
    int firstOfGroup(int group) const;
    int groupSize(int group) const;

    // Where solves are kept; not owned, null keeps them for the run only.
    PuzzleBook* book = nullptr;
    // The puzzle the puzzle screen plays, an index into the shelf.
    int chosen = 0;

private:
    std::vector<Puzzle> puzzles;  // by group, in the order of their names
    std::vector<std::string> names;
    std::vector<int> runSolves;  // without a book: the fewest pairs of each, for the run
};
