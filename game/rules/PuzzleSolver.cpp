#include "game/rules/PuzzleSolver.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace {

// --- wells as keys ---

int wellEmpty(const Board& well) {
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            if (well.cell(column, row) != Board::Empty) {
                return 0;
            }
        }
    }
    return 1;
}

// A resting well's balls, three bits for each place a left half can be (the
// colour + 1, or 0), and the pairs still to come: equal keys settle alike.
struct WellKey {
    static constexpr int Words = 8;
    uint64_t words[Words] = {};

    bool operator==(const WellKey& other) const {
        return std::memcmp(words, other.words, sizeof words) == 0;
    }
};

struct WellKeyHash {
    size_t operator()(const WellKey& key) const {
        uint64_t h = 0x9E3779B97F4A7C15ull;
        for (uint64_t word : key.words) {
            h ^= word + 0x9E3779B97F4A7C15ull + (h << 6) + (h >> 2);
            h *= 0xBF58476D1CE4E5B9ull;
        }
        return static_cast<size_t>(h ^ (h >> 31));
    }
};

WellKey keyOf(const Board& well, int depth) {
    WellKey key;
    int bit = 0;
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns - 1; ++column) {
            const int32_t code = well.cell(column, row);
            const uint64_t value = Board::isBall(code) ? static_cast<uint64_t>(code) + 1 : 0;
            key.words[bit / 64] |= value << (bit % 64);
            // Three bits never straddle a word: 64 is not a multiple of 3,
            // so each word holds 21 places and wastes its last bit.
            bit += 3;
            if (bit % 64 == 63) {
                ++bit;
            }
        }
    }
    key.words[WellKey::Words - 1] |= static_cast<uint64_t>(depth) << 56;
    return key;
}

// What the search found below one well: the solutions from here on, the
// least longest chain among them and the fewest pairs they use.
struct Found {
    long long solutions = 0;
    int chainNeeded = INT_MAX;
    int fewestPairs = INT_MAX;
};

void merge(Found* into, const Found& child) {
    if (child.solutions == 0) {
        return;
    }
    into->solutions += child.solutions;
    into->chainNeeded = std::min(into->chainNeeded, child.chainNeeded);
    into->fewestPairs = std::min(into->fewestPairs, child.fewestPairs);
}

// --- the search ---

class Search {
public:
    Search(const PairList& pairs) : pairs(pairs) {}

    // The solutions from a resting well with pairs depth and on to come.
    Found below(const Board& well, int depth) {
        if (depth >= pairs.count || !coloursCanClear(well, depth)) {
            return Found();
        }
        const WellKey key = keyOf(well, depth);
        const auto known = seen.find(key);
        if (known != seen.end()) {
            return known->second;
        }
        Found found;
        for (int column = 0; column <= PuzzleMove::LastColumn; ++column) {
            for (int swapped = 0; swapped <= 1; ++swapped) {
                if (swapped && pairs.sameColours(depth)) {
                    continue;
                }
                merge(&found, after(well, depth, PuzzleMove{column, swapped}));
            }
        }
        seen.emplace(key, found);
        return found;
    }

    // The solutions through one move of pair depth.
    Found after(const Board& well, int depth, const PuzzleMove& move) {
        Board next(well);
        int chain = 0;
        ++settled;
        if (!PuzzleSolver::place(next, pairs.left[depth], pairs.right[depth], move, &chain)) {
            return Found();
        }
        if (wellEmpty(next)) {
            Found cleared;
            cleared.solutions = 1;
            cleared.chainNeeded = chain;
            cleared.fewestPairs = 1;
            return cleared;
        }
        if (depth + 1 >= pairs.count || Pair::topBlocked(next)) {
            return Found();
        }
        Found rest = below(next, depth + 1);
        if (rest.solutions > 0) {
            rest.chainNeeded = std::max(rest.chainNeeded, chain);
            rest.fewestPairs += 1;
        }
        return rest;
    }

    long long settled = 0;

private:
    // Every clear takes three balls of a colour or more, so a colour with
    // one or two balls left in the well and the pairs to come never goes.
    int coloursCanClear(const Board& well, int depth) const {
        int balls[Board::Colours] = {};
        for (int row = 0; row < Board::Rows; ++row) {
            for (int column = 0; column < Board::Columns - 1; ++column) {
                const int32_t code = well.cell(column, row);
                if (Board::isBall(code)) {
                    ++balls[code];
                }
            }
        }
        for (int i = depth; i < pairs.count; ++i) {
            ++balls[pairs.left[i]];
            ++balls[pairs.right[i]];
        }
        for (int count : balls) {
            if (count == 1 || count == 2) {
                return 0;
            }
        }
        return 1;
    }

    const PairList& pairs;
    std::unordered_map<WellKey, Found, WellKeyHash> seen;
};

}  // namespace

// --- playing moves ---

int PuzzleSolver::place(Board& well, int leftColour, int rightColour, const PuzzleMove& move,
                        int* chain) {
    if (move.column < 0 || move.column > PuzzleMove::LastColumn) {
        return 0;
    }
    Pair pair;
    if (!pair.fits(well)) {
        return 0;
    }
    const int direction = move.column < pair.column ? -1 : 1;
    while (pair.column != move.column) {
        if (!pair.canSlide(well, direction)) {
            return 0;
        }
        pair.column += direction;
    }
    pair.dropToRest(well);
    if (move.swapped) {
        std::swap(leftColour, rightColour);
    }
    if (!pair.land(well, leftColour, rightColour)) {
        return 0;
    }
    int longest = 0;
    while (well.step(1)) {
        if (well.groupsMarked()) {
            longest = std::max(longest, well.chain());
        }
    }
    *chain = longest;
    return 1;
}

int PuzzleSolver::clears(const Board& well, const PairList& pairs, const PuzzleMove* moves,
                         int count) {
    if (count < 1 || count > pairs.count || wellEmpty(well)) {
        return 0;
    }
    Board played(well);
    for (int i = 0; i < count; ++i) {
        // The game brings in no pair once the well is empty or the top is
        // blocked.
        if (i > 0 && (wellEmpty(played) || Pair::topBlocked(played))) {
            return 0;
        }
        int chain = 0;
        if (!place(played, pairs.left[i], pairs.right[i], moves[i], &chain)) {
            return 0;
        }
    }
    return wellEmpty(played);
}

int PuzzleSolver::solve(const Board& well, const PairList& pairs, PuzzleSearch* found) {
    *found = PuzzleSearch();
    found->sequences = Puzzle::placementSequences(pairs);
    if (pairs.count < 1 || wellEmpty(well) || Pair::topBlocked(well)) {
        return 0;
    }
    Search search(pairs);
    const Found all = search.below(well, 0);
    if (all.solutions > 0) {
        found->solutions = all.solutions;
        found->chainNeeded = all.chainNeeded;
        found->fewestPairs = all.fewestPairs;
        // Down the tree again, taking the first move with a solution below
        // it; every well on the way is known by now.
        Board played(well);
        for (int depth = 0; depth < pairs.count; ++depth) {
            PuzzleMove chosen;
            int any = 0;
            for (int column = 0; column <= PuzzleMove::LastColumn && !any; ++column) {
                for (int swapped = 0; swapped <= 1 && !any; ++swapped) {
                    if (swapped && pairs.sameColours(depth)) {
                        continue;
                    }
                    chosen = PuzzleMove{column, swapped};
                    any = search.after(played, depth, chosen).solutions > 0;
                }
            }
            int chain = 0;
            place(played, pairs.left[depth], pairs.right[depth], chosen, &chain);
            found->first[found->firstLength++] = chosen;
            if (wellEmpty(played)) {
                break;
            }
        }
    }
    found->wellsSettled = search.settled;
    return all.solutions > 0;
}
