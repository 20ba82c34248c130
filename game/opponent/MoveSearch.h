#pragma once

#include <cstdint>

#include "game/rules/Board.h"
#include "game/rules/Pair.h"

// Where a pair goes: the column of its left ball's left half and the colours
// it lands with, left and right.
struct Placement {
    int column = Pair::StartColumn;
    int left = 0;
    int right = 0;
};

// How a search weighs a well after a landing. Higher levels judge with more
// of these; noise blurs the judgement of the lower ones.
struct Judgement {
    float attack = 0.0f;   // per void ball the settle sends (or cancels)
    float points = 0.0f;   // per point the settle scores
    float height = 0.0f;   // per row of the tallest half-column
    float entry = 0.0f;    // per row, squared, that the entry's columns stand above Safe
    float crowd = 0.0f;    // per ball in the well
    float links = 0.0f;    // per two touching balls of one colour: triangles to come
    float pending = 0.0f;  // per pending void ball, more the taller the well
    float noise = 0.0f;    // each result's score moves by up to this, either way
};

// The search of one decision: every place the pair can reach and land, both
// colour orders, settled with the real board rules; with a look-ahead of 2,
// the best of them again with the next pair. It runs in slices (work), so a
// caller can spread it over frames; its results depend only on its input and
// seed.
class MoveSearch {
public:
    static constexpr int MaxPlacements = 2 * (Board::Columns - Pair::Cells + 1);
    static constexpr float Lost = -1.0e9f;  // the score of a landing that ends the game
    static constexpr int Safe = 7;          // rows the entry may stand at no cost

    struct Input {
        Board board;
        int left = 0, right = 0;                               // the falling pair, as it is now
        int nextLeft = 0, nextRight = 0;                       // the pair shown next
        int column = Pair::StartColumn, row = Pair::StartRow;  // where the pair is now
        int pendingVoid = 0;                                   // void balls waiting to drop here
    };
    // What landing a pair and settling the well gives.
    struct Landing {
        Board board;
        int points = 0;
        int chain = 0;
        int lost = 0;  // the next pair would find no room
    };

    // Drops the pair from (placement.column, row) as far as it goes, lands
    // it and settles the well as the game does. Answers 1, or 0 when the
    // pair cannot stand at that column in that row.
    static int land(const Board& board, const Placement& placement, int row, Landing* out);
    // The judgement's score of a well at rest, apart from what its settle sent.
    static float judgeWell(const Board& board, int pendingVoid, const Judgement& judgement);
    // Rows the tallest half-column stands above the floor.
    static int height(const Board& board);

    // Starts a search; lookAhead 1 weighs the falling pair alone, 2 also the
    // next one for the beam best first landings.
    void begin(const Input& input, int lookAhead, int beam, const Judgement& judgement,
               uint64_t seed);
    // Simulates up to budget landings. Answers 1 once the search is done.
    int work(int budget);
    int done() const { return phase == Done; }
    // The best placement found, valid once done.
    Placement best() const;
    // Every placement the falling pair can reach and stand at (count answered).
    int reachable(Placement* out, int capacity) const;
    // Landings simulated since begin.
    int simulated() const { return landings; }

private:
    enum Phase { First, Second, Done };
    float immediate(const Landing& landing) const;
    float blur();
    void chooseBeam();

    Input in;
    Judgement weights;
    int depth = 1;
    int beamWidth = 1;
    uint64_t noiseStream = 0;
    Phase phase = Done;
    int landings = 0;

    Placement firsts[MaxPlacements];
    Landing firstLandings[MaxPlacements];
    float firstScores[MaxPlacements];
    int firstCount = 0;
    int firstNext = 0;  // the next first placement to simulate

    int beamOrder[MaxPlacements];  // indices into firsts, best first
    int beamCount = 0;
    int beamIndex = 0;   // the beam entry whose second landings run
    int secondNext = 0;  // the next second placement of that entry
    Placement seconds[MaxPlacements];
    int secondCount = 0;
    float beamBest[MaxPlacements];
    Landing scratch;

    int bestIndex = 0;
};
