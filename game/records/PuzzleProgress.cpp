/*
 * Keeps the best solve of each puzzle in a vector sorted by name, and turns it into text and back.
 * recordSolve is the one way in: merge and parse both go through it, so its limits on names, pairs
 * and size hold for them too.
 */
#include "game/records/PuzzleProgress.h"

#include <algorithm>

#include "core/WholeNumber.h"
#include "game/records/RecordFile.h"

namespace {

constexpr const char* Heading = "trimarble puzzles 1";

}  // namespace

int PuzzleProgress::validName(const std::string& name) {
    if (name.empty() || name.size() > static_cast<size_t>(MaxNameLength)) {
        return 0;
    }
    for (char c : name) {
        // Space and newline are not allowed, which lets format write a name and its count on one
        // line and parse split them at the first space.
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == '-')) {
            return 0;
        }
    }
    return 1;
}

int PuzzleProgress::fewestPairs(const std::string& name) const {
    // The binary search relies on the order by name that recordSolve keeps.
    auto at = std::lower_bound(solved.begin(), solved.end(), name,
                               [](const Solve& s, const std::string& n) { return s.name < n; });
    return at != solved.end() && at->name == name ? at->pairs : 0;
}

int PuzzleProgress::recordSolve(const std::string& name, int pairs) {
    if (!validName(name) || pairs < 1 || pairs > MaxPairs) {
        return 0;
    }
    auto at = std::lower_bound(solved.begin(), solved.end(), name,
                               [](const Solve& s, const std::string& n) { return s.name < n; });
    if (at != solved.end() && at->name == name) {
        if (pairs >= at->pairs) {
            return 0;
        }
        at->pairs = pairs;
        return 1;
    }
    // Tested only for a new name, so a full progress can still take a better solve of a puzzle it
    // holds.
    if (count() >= MaxPuzzles) {
        return 0;
    }
    // at is the first entry not before name, so inserting there keeps the order.
    solved.insert(at, Solve{name, pairs});
    return 1;
}

void PuzzleProgress::merge(const PuzzleProgress& other) {
    for (const Solve& solve : other.solved) {
        recordSolve(solve.name, solve.pairs);
    }
}

std::string PuzzleProgress::format() const {
    std::string text = std::string(Heading) + "\n";
    for (const Solve& solve : solved) {
        text += solve.name + " " + std::to_string(solve.pairs) + "\n";
    }
    return text + "end\n";
}

int PuzzleProgress::parse(const std::string& text, PuzzleProgress* progress) {
    PuzzleProgress read;
    const int good = readRecordLines(text, Heading, [&read](const std::string& line) -> int {
        const size_t space = line.find(' ');
        long long pairs = 0;
        if (space == std::string::npos ||
            !parseWholeNumber(std::string_view(line).substr(space + 1), MaxPairs, &pairs) ||
            pairs < 1) {
            return 0;
        }
        const std::string name = line.substr(0, space);
        // A name twice, or past the most kept, is no file the game wrote.
        return !read.fewestPairs(name) && read.recordSolve(name, static_cast<int>(pairs));
    });
    if (good) {
        *progress = read;
    }
    return good;
}

int puzzleGroupOpen(int group, const int* solvedInGroup, int groups) {
    if (group < 1 || group > groups) {
        return 0;
    }
    // Every earlier group counts, not just the last: with 7 and 8 solved, group 3 stays locked
    // because of group 1. For group 1 the loop does not run and solvedInGroup is not read.
    for (int before = 1; before < group; ++before) {
        if (solvedInGroup[before - 1] < PuzzleProgress::SolvedToUnlock) {
            return 0;
        }
    }
    return 1;
}
