#pragma once

#include <string>

#include "game/rules/Puzzle.h"

// Makes the game's puzzle set: for each place in it (a slot), candidate wells
// built with the board's own rules and pairs to clear them, each searched by
// PuzzleSolver; the first candidate whose measured difficulty is the slot's
// is kept. A slot draws its candidates from a stream of its own, so it makes
// the same puzzle whatever else is made, in any order, on any machine.

// One place in the set and what a puzzle must be to fill it.
struct PuzzleSlot {
    int group = 1;
    int index = 1;  // 1 for the group's first
    // What the candidates are made of.
    int pairs = 1;
    int colours = 2;  // drawn from the five a pair can have
    int wellMin = 3;  // balls in the well
    int wellMax = 6;
    // What the kept puzzle's Puzzle::difficulty() must be.
    int difficultyMin = 1;
    int difficultyMax = 1;
};

// What making one slot's puzzle took.
struct PuzzleMakerReport {
    long long candidates = 0;    // wells and pairs built and searched
    long long wellsSettled = 0;  // pairs the searches played through the rules
};

class PuzzleMaker {
public:
    static constexpr int PerGroup = 12;
    static constexpr int SlotCount = Puzzle::Groups * PerGroup;
    // Candidates a slot tries before it gives up.
    static constexpr long long MaxCandidates = 200000;

    // Slot i of the set, 0 to SlotCount - 1, groups in order.
    static PuzzleSlot slot(int i);
    // Its file's name: "<group>-<index, two digits>.puzzle".
    static std::string fileName(const PuzzleSlot& slot);
    // The difficulties a group's puzzles lie in: rising from group to group,
    // never overlapping.
    static void groupBand(int group, int* lowest, int* highest);

    // Makes the slot's puzzle, solution and measured facts included; answers
    // 1, or 0 when no candidate fit within MaxCandidates.
    static int make(const PuzzleSlot& slot, Puzzle* puzzle, PuzzleMakerReport* report = nullptr);
};
