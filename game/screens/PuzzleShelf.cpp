/*
 * Answers what the puzzle screens ask about the loaded puzzles by walking the whole list each
 * time, so no tally can go stale. Solves live in the book when there is one, otherwise in
 * runSolves, and readers reach both through fewestPairs.
 */
#include "game/screens/PuzzleShelf_internal.h"

#include "core/FileLayer.h"
#include "game/records/PuzzleLoader.h"
#include "game/records/PuzzleStore.h"

int PuzzleShelf::load(const std::string& folder) {
    const int read = PuzzleLoader::loadFolder(FileLayer::system(), folder, &puzzles, &names);
    // Sized from puzzles, so an index that passes the count() check is valid here too; loading
    // again forgets the run's solves.
    runSolves.assign(puzzles.size(), 0);
    return read;
}

int PuzzleShelf::fewestPairs(int index) const {
    if (index < 0 || index >= count()) {
        return 0;
    }
    return book ? book->progress().fewestPairs(name(index)) : runSolves[static_cast<size_t>(index)];
}

void PuzzleShelf::recordSolve(int index, int pairs) {
    if (index < 0 || index >= count()) {
        return;
    }
    if (book) {
        book->recordSolve(name(index), pairs);
        return;
    }
    int& kept = runSolves[static_cast<size_t>(index)];
    // 0 means unsolved, so the first solve is kept: solves with 5, 7, then 3 pairs leave 5, 5, 3.
    if (kept == 0 || pairs < kept) {
        kept = pairs;
    }
}

int PuzzleShelf::solvedInGroup(int group) const {
    int solved = 0;
    for (int i = 0; i < count(); ++i) {
        if (puzzle(i).group == group && fewestPairs(i) > 0) {
            ++solved;
        }
    }
    return solved;
}

int PuzzleShelf::groupOpen(int group) const {
    int solved[Puzzle::Groups] = {};
    for (int g = 1; g <= Puzzle::Groups; ++g) {
        solved[g - 1] = solvedInGroup(g);
    }
    return puzzleGroupOpen(group, solved, Puzzle::Groups);
}

int PuzzleShelf::firstOfGroup(int group) const {
    for (int i = 0; i < count(); ++i) {
        if (puzzle(i).group == group) {
            return i;
        }
    }
    // An empty group answers count(), one past the last valid index.
    return count();
}

int PuzzleShelf::groupSize(int group) const {
    int size = 0;
    for (int i = 0; i < count(); ++i) {
        size += puzzle(i).group == group;
    }
    return size;
}
