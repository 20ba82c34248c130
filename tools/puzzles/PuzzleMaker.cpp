#include "tools/puzzles/PuzzleMaker.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

#include "game/rules/PuzzleSolver.h"

namespace {

// --- random numbers ---

// SplitMix64, as the game deals its pairs: the same stream on every machine,
// where the standard library's distributions may differ.
class Stream {
public:
    explicit Stream(uint64_t seed) : state(seed) {}
    uint32_t next() {
        state += 0x9E3779B97F4A7C15ull;
        uint64_t z = state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<uint32_t>(z >> 32);
    }
    // 0 to n - 1.
    int below(int n) { return static_cast<int>((static_cast<uint64_t>(next()) * n) >> 32); }

private:
    uint64_t state;
};

constexpr uint64_t SetSeed = 20270101;

// --- the set's plan ---

struct GroupPlan {
    int lowest;   // difficulty of the group's first puzzles
    int highest;  // and of its last
    int wellMin;  // balls in its wells
    int wellMax;
};

// Each group's band lies above the one before: rarer solutions, longer
// chains needed, or both.
const GroupPlan Plans[Puzzle::Groups] = {
    {1, 4, 3, 6},
    {5, 9, 4, 8},
    {10, 14, 6, 10},
    {15, 20, 8, 12},
};

// The pairs and colours of a slot's candidates: a pair more for each group,
// the first teaching with wells of one colour, then two; three colours from
// three pairs on. Candidates of these sizes measure mostly within their
// group's band.
void sizeSlot(PuzzleSlot* slot) {
    slot->pairs = slot->group;
    if (slot->group == 1) {
        slot->colours = slot->index <= PuzzleMaker::PerGroup / 2 ? 1 : 2;
    } else {
        slot->colours = std::min(slot->group, 3);
    }
}

// --- candidates ---

int wellHeight(const Board& well) {
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns - 1; ++column) {
            if (Board::isBall(well.cell(column, row))) {
                return Board::Rows - row;
            }
        }
    }
    return 0;
}

// Settles with matches on a copy: 1 when nothing would clear.
int quiet(const Board& well) {
    Board settled(well);
    while (settled.step(1)) {
        if (settled.groupsMarked()) {
            return 0;
        }
    }
    return 1;
}

// The highest a candidate well stands, so the pairs have room above it.
constexpr int MaxWellHeight = 7;

// A well of the slot's size: balls dropped one by one at the top and let
// roll and fall by the board's steps, in runs of one colour dropped near
// each other so they make the clumps a pair can finish. A ball that would
// complete a triangle, block the top or stack too high is dropped elsewhere.
int buildWell(const PuzzleSlot& slot, const int* palette, Stream& random, Board* well) {
    const int balls = slot.wellMin + random.below(slot.wellMax - slot.wellMin + 1);
    Board built;
    int colour = 0;
    int column = 0;
    int run = 0;
    for (int i = 0; i < balls; ++i) {
        if (run == 0) {
            colour = palette[random.below(slot.colours)];
            column = random.below(Board::Columns - 1);
            run = 1 + random.below(3);
        }
        int placed = 0;
        for (int attempt = 0; attempt < 30 && !placed; ++attempt) {
            const int at = std::clamp(column + random.below(5) - 2, 0, Board::Columns - 2);
            Board trial(built);
            if (!trial.placeBall(at, 0, colour, 0)) {
                continue;
            }
            while (trial.step(0)) {
            }
            if (!quiet(trial) || Pair::topBlocked(trial) || wellHeight(trial) > MaxWellHeight) {
                continue;
            }
            built = trial;
            column = at;
            placed = 1;
        }
        if (!placed) {
            return 0;
        }
        --run;
    }
    *well = built;
    return 1;
}

// How many colours the well's balls have.
int coloursIn(const Board& well) {
    int seen[Board::Colours] = {};
    int colours = 0;
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns - 1; ++column) {
            const int32_t code = well.cell(column, row);
            if (Board::isBall(code) && !seen[code]) {
                seen[code] = 1;
                ++colours;
            }
        }
    }
    return colours;
}

// Pairs that give every colour of the well at least three balls, the rest of
// their balls of the well's colours, dealt in a random order.
int dealPairs(const PuzzleSlot& slot, const Board& well, Stream& random, PairList* pairs) {
    int counts[PairList::PairColours] = {};
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns - 1; ++column) {
            const int32_t code = well.cell(column, row);
            if (Board::isBall(code)) {
                ++counts[code];
            }
        }
    }
    int balls[2 * PairList::Capacity];
    int dealt = 0;
    const int wanted = 2 * slot.pairs;
    for (int colour = 0; colour < PairList::PairColours; ++colour) {
        for (int n = counts[colour]; n > 0 && n < 3; ++n) {
            if (dealt == wanted) {
                return 0;
            }
            balls[dealt++] = colour;
        }
    }
    while (dealt < wanted) {
        const int colour = random.below(PairList::PairColours);
        if (counts[colour] > 0) {
            balls[dealt++] = colour;
        }
    }
    for (int i = dealt - 1; i > 0; --i) {
        std::swap(balls[i], balls[random.below(i + 1)]);
    }
    PairList made;
    for (int i = 0; i < slot.pairs; ++i) {
        made.add(balls[2 * i], balls[2 * i + 1]);
    }
    *pairs = made;
    return 1;
}

}  // namespace

// --- the set ---

void PuzzleMaker::groupBand(int group, int* lowest, int* highest) {
    const GroupPlan& plan = Plans[std::clamp(group, 1, Puzzle::Groups) - 1];
    *lowest = plan.lowest;
    *highest = plan.highest;
}

PuzzleSlot PuzzleMaker::slot(int i) {
    PuzzleSlot slot;
    slot.group = 1 + i / PerGroup;
    slot.index = 1 + i % PerGroup;
    const GroupPlan& plan = Plans[slot.group - 1];
    sizeSlot(&slot);
    slot.wellMin = plan.wellMin;
    slot.wellMax = plan.wellMax;
    // The group's band shared out over its slots in order, so the puzzles
    // get harder within a group too.
    const int span = plan.highest - plan.lowest + 1;
    slot.difficultyMin = slot.difficultyMax = plan.lowest + (slot.index - 1) * span / PerGroup;
    return slot;
}

std::string PuzzleMaker::fileName(const PuzzleSlot& slot) {
    char name[32];
    std::snprintf(name, sizeof name, "%d-%02d.puzzle", slot.group, slot.index);
    return name;
}

int PuzzleMaker::make(const PuzzleSlot& slot, Puzzle* puzzle, PuzzleMakerReport* report) {
    PuzzleMakerReport ignored;
    PuzzleMakerReport* out = report ? report : &ignored;
    *out = PuzzleMakerReport();
    Stream random(SetSeed * 1000 + static_cast<uint64_t>(slot.group * 100 + slot.index));
    PuzzleSolver solver;
    while (out->candidates < MaxCandidates) {
        // The slot's colours, a different few of the five each time.
        int palette[PairList::PairColours] = {0, 1, 2, 3, 4};
        for (int i = PairList::PairColours - 1; i > 0; --i) {
            std::swap(palette[i], palette[random.below(i + 1)]);
        }
        Puzzle candidate;
        // A well of fewer colours than the slot's is a simpler puzzle than
        // its difficulty says.
        if (!buildWell(slot, palette, random, &candidate.well) ||
            coloursIn(candidate.well) != slot.colours ||
            !dealPairs(slot, candidate.well, random, &candidate.pairs)) {
            continue;
        }
        ++out->candidates;
        PuzzleSearch search;
        const int solved = solver.solve(candidate.well, candidate.pairs, &search);
        out->wellsSettled += search.wellsSettled;
        // Every pair must be needed: a well that clears early leaves pairs
        // the player was shown for nothing.
        if (!solved || search.fewestPairs != slot.pairs) {
            continue;
        }
        candidate.group = slot.group;
        candidate.solutions = search.solutions;
        candidate.chainNeeded = search.chainNeeded;
        for (int i = 0; i < search.firstLength; ++i) {
            candidate.solution[i] = search.first[i];
        }
        const int difficulty = candidate.difficulty();
        if (difficulty < slot.difficultyMin || difficulty > slot.difficultyMax) {
            continue;
        }
        *puzzle = candidate;
        return 1;
    }
    return 0;
}
