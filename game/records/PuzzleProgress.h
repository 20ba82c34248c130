#pragma once

#include <string>
#include <vector>

// The puzzles a player has solved, each with the fewest pairs it took, by
// the puzzle's name ("1-01", its file's name without the ending), so a set
// that gains or loses a puzzle keeps the rest of the progress.
class PuzzleProgress {
public:
    // How many of a group's puzzles open the next group.
    static constexpr int SolvedToUnlock = 8;
    // The most puzzles a progress holds; a file naming more is not the game's.
    static constexpr int MaxPuzzles = 512;
    // A name is 1 to MaxNameLength of 0-9, a-z and '-'.
    static constexpr int MaxNameLength = 15;
    // The most pairs a solve can take (Puzzle::MaxPairs).
    static constexpr int MaxPairs = 6;

    // The fewest pairs the named puzzle was solved with, or 0 when unsolved.
    int fewestPairs(const std::string& name) const;
    // Counts a solve in pairs: kept when the puzzle was unsolved or solved
    // with more. Answers 1 when the progress changed; 0 for a name or a count
    // the file could not hold, or a solve no better than the one kept.
    int recordSolve(const std::string& name, int pairs);
    // Every solve of other kept here as well, the fewest pairs of the two.
    void merge(const PuzzleProgress& other);
    int count() const { return static_cast<int>(solved.size()); }

    static int validName(const std::string& name);

    // The progress as text, one solved puzzle a line in the order of the
    // names:
    //
    //     trimarble puzzles 1
    //     1-01 1
    //     end
    std::string format() const;
    // Answers 1 when text is such a file, with *progress written; 0
    // otherwise (a name twice, a count out of range, anything after end).
    static int parse(const std::string& text, PuzzleProgress* progress);

private:
    struct Solve {
        std::string name;
        int pairs = 0;
    };
    std::vector<Solve> solved;  // in the byte order of the names
};

// Whether a group of puzzles can be played, given how many of each group are
// solved (solvedInGroup[g - 1] for group g, groups 1 to groups): group 1
// always; a later group once the group before it is open and has at least
// PuzzleProgress::SolvedToUnlock solved. 1 open, 0 locked.
int puzzleGroupOpen(int group, const int* solvedInGroup, int groups);
