#pragma once

// The pairs a puzzle deals, in a fixed order known from the start, in place
// of the endless game's stream of colours. Fixed room, so it copies freely
// into a game and allocates nothing.
struct PairList {
    static constexpr int Capacity = 6;
    static constexpr int PairColours = 5;  // colours 0 to 4, as the endless game deals them
    static constexpr int NoColour = -1;    // what stands where no pair follows

    // Adds a pair at the end: its left and right colour as dealt. Answers 0,
    // and adds nothing, when the list is full or a colour is not 0 to 4.
    int add(int leftColour, int rightColour);
    // Whether both balls of pair i are of one colour, so swapping it changes nothing.
    int sameColours(int i) const { return left[i] == right[i]; }

    int count = 0;
    int left[Capacity] = {};
    int right[Capacity] = {};
};
