#include "game/opponent/MoveSearch.h"

#include <algorithm>

#include "game/rules/Attack.h"
#include "game/rules/PlayRules.h"

// --- landing as the game does ---

namespace {

// The columns a pair standing at (column, row) can slide to along its row,
// each with both colour orders (one when the colours agree).
int placementsFrom(const Board& board, int column, int row, int left, int right, Placement* out,
                   int capacity) {
    const Pair at{column, row};
    if (!at.fits(board)) {
        return 0;
    }
    int lowest = column;
    while (Pair{lowest, row}.canSlide(board, -1)) {
        --lowest;
    }
    int highest = column;
    while (Pair{highest, row}.canSlide(board, 1)) {
        ++highest;
    }
    int count = 0;
    for (int c = lowest; c <= highest && count < capacity; ++c) {
        out[count++] = Placement{c, left, right};
        if (left != right && count < capacity) {
            out[count++] = Placement{c, right, left};
        }
    }
    return count;
}

// Half-column heights: rows from the floor to the highest taken cell.
void heightsOf(const Board& board, int* heights) {
    for (int x = 0; x < Board::Columns; ++x) {
        heights[x] = 0;
        for (int y = 0; y < Board::Rows; ++y) {
            if (board.cell(x, y) != Board::Empty) {
                heights[x] = Board::Rows - y;
                break;
            }
        }
    }
}

int tallestOf(const int* heights) {
    return *std::max_element(heights, heights + Board::Columns);
}

}  // namespace

int MoveSearch::land(const Board& board, const Placement& placement, int row, Landing* out) {
    Pair pair{placement.column, row};
    if (!pair.fits(board)) {
        return 0;
    }
    out->board = board;
    pair.dropToRest(out->board);
    pair.land(out->board, placement.left, placement.right);
    out->points = 0;
    out->chain = 0;
    // The same steps and the same sums as PlayRules::settle.
    while (out->board.step(1)) {
        if (out->board.groupsMarked()) {
            out->points += PlayRules::matchPoints(out->board);
            out->chain = std::max(out->chain, out->board.chain());
        }
    }
    out->lost = Pair::topBlocked(out->board) || !Pair{}.fits(out->board);
    return 1;
}

// --- judging ---

float MoveSearch::judgeWell(const Board& board, int pendingVoid, const Judgement& judgement) {
    int heights[Board::Columns];
    heightsOf(board, heights);
    const int tallest = tallestOf(heights);
    // The cells a new pair comes into, and the half-ball either side of them.
    int entry = 0;
    for (int x = Pair::StartColumn - 1; x <= Pair::StartColumn + Pair::Cells; ++x) {
        entry = std::max(entry, heights[x]);
    }
    int balls = 0;
    int links = 0;
    // Each touching pair once: looking right and down from every ball.
    static const int forward[4][2] = {{2, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int y = 0; y < Board::Rows; ++y) {
        for (int x = 0; x < Board::Columns - 1; ++x) {
            const int32_t code = board.cell(x, y);
            if (!Board::isBall(code)) {
                continue;
            }
            ++balls;
            for (const auto& offset : forward) {
                links += board.cell(x + offset[0], y + offset[1]) == code;
            }
        }
    }
    const int over = std::max(0, entry - Safe);
    // Void balls to come weigh as the rows they will add, and more where the
    // well has less room left.
    const float incomingRows = static_cast<float>(pendingVoid) / Attack::RowBalls;
    return -judgement.height * static_cast<float>(tallest) -
           judgement.entry * static_cast<float>(over * over) -
           judgement.crowd * static_cast<float>(balls) +
           judgement.links * static_cast<float>(links) -
           judgement.pending * incomingRows * static_cast<float>(1 + entry);
}

int MoveSearch::height(const Board& board) {
    int heights[Board::Columns];
    heightsOf(board, heights);
    return tallestOf(heights);
}

float MoveSearch::immediate(const Landing& landing) const {
    if (landing.lost) {
        return Lost;
    }
    return weights.attack * static_cast<float>(Attack::send(landing.points)) +
           weights.points * static_cast<float>(landing.points);
}

float MoveSearch::blur() {
    if (weights.noise <= 0.0f) {
        return 0.0f;
    }
    const uint64_t r = Attack::nextRandom(&noiseStream) >> 40;  // 24 bits
    return weights.noise * (static_cast<float>(r) / 8388608.0f - 1.0f);
}

// --- the search in slices ---

void MoveSearch::begin(const Input& input, int lookAhead, int beam, const Judgement& judgement,
                       uint64_t seed) {
    in = input;
    weights = judgement;
    depth = std::clamp(lookAhead, 1, 2);
    beamWidth = std::clamp(beam, 1, MaxPlacements);
    noiseStream = seed;
    landings = 0;
    firstCount =
        placementsFrom(in.board, in.column, in.row, in.left, in.right, firsts, MaxPlacements);
    firstNext = 0;
    beamCount = beamIndex = secondNext = secondCount = 0;
    bestIndex = 0;
    phase = firstCount > 0 ? First : Done;
}

int MoveSearch::work(int budget) {
    while (budget > 0 && phase != Done) {
        if (phase == First) {
            Landing& landing = firstLandings[firstNext];
            land(in.board, firsts[firstNext], in.row, &landing);
            ++landings;
            --budget;
            const int left = std::max(0, in.pendingVoid - Attack::send(landing.points));
            firstScores[firstNext] = immediate(landing);
            if (!landing.lost) {
                firstScores[firstNext] += judgeWell(landing.board, left, weights) + blur();
            }
            if (++firstNext == firstCount) {
                chooseBeam();
            }
            continue;
        }
        // Second: the next pair after each first landing of the beam.
        if (secondNext < secondCount) {
            const int first = beamOrder[beamIndex];
            const Landing& before = firstLandings[first];
            land(before.board, seconds[secondNext], Pair::StartRow, &scratch);
            ++landings;
            --budget;
            ++secondNext;
            const int sent = Attack::send(before.points) + Attack::send(scratch.points);
            const float score =
                immediate(before) + immediate(scratch) +
                (scratch.lost
                     ? 0.0f
                     : judgeWell(scratch.board, std::max(0, in.pendingVoid - sent), weights) +
                           blur());
            beamBest[beamIndex] = std::max(beamBest[beamIndex], score);
            continue;
        }
        // The entry's seconds are done: on to the next, or finish.
        if (++beamIndex < beamCount) {
            const Landing& before = firstLandings[beamOrder[beamIndex]];
            secondCount = placementsFrom(before.board, Pair::StartColumn, Pair::StartRow,
                                         in.nextLeft, in.nextRight, seconds, MaxPlacements);
            secondNext = 0;
            beamBest[beamIndex] = secondCount > 0 ? Lost : firstScores[beamOrder[beamIndex]];
            continue;
        }
        bestIndex = beamOrder[0];
        float top = beamBest[0];
        for (int i = 1; i < beamCount; ++i) {
            if (beamBest[i] > top) {
                top = beamBest[i];
                bestIndex = beamOrder[i];
            }
        }
        phase = Done;
    }
    return phase == Done ? 1 : 0;
}

void MoveSearch::chooseBeam() {
    for (int i = 0; i < firstCount; ++i) {
        beamOrder[i] = i;
    }
    // An insertion sort: stable, so equal scores keep the order placements
    // were found in, and unlike std::stable_sort it asks for no memory in
    // the middle of a frame.
    for (int i = 1; i < firstCount; ++i) {
        const int index = beamOrder[i];
        int j = i;
        while (j > 0 && firstScores[beamOrder[j - 1]] < firstScores[index]) {
            beamOrder[j] = beamOrder[j - 1];
            --j;
        }
        beamOrder[j] = index;
    }
    if (depth < 2) {
        bestIndex = beamOrder[0];
        phase = Done;
        return;
    }
    beamCount = std::min(beamWidth, firstCount);
    // Landings that lose are not worth a look further.
    while (beamCount > 1 && firstLandings[beamOrder[beamCount - 1]].lost) {
        --beamCount;
    }
    beamIndex = -1;
    secondCount = secondNext = 0;
    phase = Second;
}

Placement MoveSearch::best() const {
    return firstCount > 0 ? firsts[bestIndex] : Placement{in.column, in.left, in.right};
}

int MoveSearch::reachable(Placement* out, int capacity) const {
    const int count = std::min(firstCount, capacity);
    for (int i = 0; i < count; ++i) {
        out[i] = firsts[i];
    }
    return count;
}
