// How long the board takes for one step on a crowded well, and for a whole
// settle after a landing (from the landing to the step that answers 0).
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "game/rules/Board.h"
#include "game/rules/Pair.h"

namespace {

int countBalls(const Board& board) {
    int balls = 0;
    for (int y = 0; y < Board::Rows; ++y) {
        for (int x = 0; x < Board::Columns - 1; ++x) {
            const int code = board.cell(x, y);
            balls += Board::isBall(code) || code == Board::Marked;
        }
    }
    return balls;
}

void settle(Board& board, int checkMatches) {
    while (board.step(checkMatches)) {
    }
}

// Balls scattered all over the well and let fall without matching: a well
// as full as a game ever gets, with the triangles it happens to hold.
Board denseWell(unsigned seed) {
    std::mt19937 random(seed);
    Board board;
    for (int i = 0; i < 400; ++i) {
        board.placeBall(static_cast<int>(random() % 13), static_cast<int>(random() % 11),
                        static_cast<int>(random() % 5), 0);
    }
    settle(board, 0);
    return board;
}

// A pair dropped at a column as on the play screen; 0 when the top is blocked.
int landPair(Board& board, int column, int left, int right) {
    Pair pair{column, 0};
    if (!pair.fits(board)) {
        return 0;
    }
    pair.dropToRest(board);
    return pair.land(board, left, right);
}

// Boards just after a landing, from random games; onlyMatches keeps those
// whose settle clears balls (the longer ones).
std::vector<Board> landings(size_t wanted, bool onlyMatches) {
    std::mt19937 random(99u);
    std::vector<Board> found;
    Board board;
    while (found.size() < wanted) {
        board.clearGrid(0);
        while (found.size() < wanted &&
               landPair(board, static_cast<int>(random() % 11), static_cast<int>(random() % 5),
                        static_cast<int>(random() % 5))) {
            const Board landed(board);
            bool matched = false;
            while (board.step(1)) {
                matched = matched || board.groupsMarked();
            }
            if (matched || !onlyMatches) {
                found.push_back(landed);
            }
        }
    }
    return found;
}

// A dense well brought to the moment before a step of the given kind.
Board denseWellBefore(int state) {
    for (unsigned seed = 1;; ++seed) {
        Board board = denseWell(seed);
        if (state == Board::Roll || state == Board::Fall) {
            // A landing on top, so the roll and the fall have balls to move.
            if (!landPair(board, static_cast<int>(seed % 11), 1, 2)) {
                continue;
            }
            if (state == Board::Fall) {
                board.step(1);
            }
            return board;
        }
        board.step(1);  // roll: nothing moves in a settled well
        board.step(1);  // fall: nothing moves, a match step is next
        // Only wells whose match step marks groups: the flood fill is the
        // costly part.
        const Board beforeMatch(board);
        if (board.step(1) && board.state() == Board::Clear) {
            return state == Board::Match ? beforeMatch : board;
        }
    }
}

void BM_CopyBoard(benchmark::State& state) {
    const Board prepared = denseWell(1);
    for (auto _ : state) {
        Board board(prepared);
        benchmark::DoNotOptimize(&board);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CopyBoard);

// One step of each kind on a dense well; each iteration also copies the
// prepared board (see BM_CopyBoard for that share).
void BM_StepDenseWell(benchmark::State& state) {
    const int kind = static_cast<int>(state.range(0));
    const Board prepared = denseWellBefore(kind);
    for (auto _ : state) {
        Board board(prepared);
        benchmark::DoNotOptimize(board.step(1));
        benchmark::ClobberMemory();
    }
    state.counters["balls"] = countBalls(prepared);
    state.SetLabel(kind == Board::Roll    ? "roll"
                   : kind == Board::Fall  ? "fall"
                   : kind == Board::Match ? "match"
                                          : "clear");
}
BENCHMARK(BM_StepDenseWell)->DenseRange(Board::Roll, Board::Clear);

// A resting dense well stepped over and over: roll, fall, a match that
// finds nothing, and again. No copy per iteration.
void BM_StepRestingDenseWell(benchmark::State& state) {
    Board board = denseWell(3);
    settle(board, 1);  // clear whatever triangles it held
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.step(1));
        benchmark::ClobberMemory();
    }
    state.counters["balls"] = countBalls(board);
}
BENCHMARK(BM_StepRestingDenseWell);

void BM_SettleAfterLanding(benchmark::State& state) {
    const std::vector<Board> prepared = landings(512, state.range(0) == 1);
    size_t next = 0;
    long steps = 0;
    for (auto _ : state) {
        Board board(prepared[next]);
        next = (next + 1) % prepared.size();
        while (board.step(1)) {
            ++steps;
        }
        ++steps;
        benchmark::DoNotOptimize(&board);
    }
    state.counters["steps"] =
        benchmark::Counter(static_cast<double>(steps), benchmark::Counter::kAvgIterations);
    state.SetLabel(state.range(0) == 1 ? "landings that clear balls" : "all landings");
}
BENCHMARK(BM_SettleAfterLanding)->Arg(0)->Arg(1);

}  // namespace
