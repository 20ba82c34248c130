#include "game/rules/RuleExamples.h"

#include <cstring>

#include "game/rules/Board.h"

namespace {

using Example = RuleExamples::Example;

// Drawn left to right on the page in this order: the triangle and the two
// shapes of three that are none, the ball that rolls and the ball that
// stays, and the chain.
const Example Examples[RuleExamples::Count] = {
    {"CLEARS", RuleExamples::Clears, {".Rr.", "RrRr", nullptr}},
    {"NO CLEAR", RuleExamples::NoClear, {"RrRrRr", nullptr, nullptr}},
    {"NO CLEAR", RuleExamples::NoClear, {"Rr..", "RrRr", nullptr}},
    // The yellow ball rests on the green one's right half and has a whole
    // ball's room on its right: it rolls off.
    {"ROLLS", RuleExamples::Rolls, {".Yy.", "Gg..", nullptr}},
    // The same ball over a gap of half a ball: no room, it stays.
    {"STAYS", RuleExamples::Stays, {".Yy..", "Gg.Bb", nullptr}},
    // The red triangle clears; the blue ball on it rolls off the blue one
    // beside, falls, and the blue ball above falls onto the two.
    {"CHAIN", RuleExamples::Chain, {"...Bb.", ".RrBb.", "RrRrBb"}},
};

const char ColourLetters[] = "RBGLYV";

// The colour of a capital letter, or -1 for anything else.
int colourOf(char letter) {
    const char* found = letter ? std::strchr(ColourLetters, letter) : nullptr;
    return found ? static_cast<int>(found - ColourLetters) : -1;
}

// More steps than any example takes; a guard, never reached.
constexpr int StepLimit = 1000;

}  // namespace

const Example& RuleExamples::example(int index) {
    return Examples[index >= 0 && index < Count ? index : 0];
}

int RuleExamples::first(int shows) {
    for (int index = 0; index < Count; ++index) {
        if (Examples[index].shows == shows) {
            return index;
        }
    }
    return -1;
}

int RuleExamples::rows(int index) {
    const Example& shown = example(index);
    int count = 0;
    while (count < MaxRows && shown.rows[count]) {
        ++count;
    }
    return count;
}

int RuleExamples::columns(int index) {
    return static_cast<int>(std::strlen(example(index).rows[0]));
}

int RuleExamples::build(int index, Board* board) {
    board->clearGrid(0);
    if (index < 0 || index >= Count) {
        return 0;
    }
    const int height = rows(index);
    for (int line = 0; line < height; ++line) {
        const char* text = Examples[index].rows[line];
        const int row = Board::Rows - height + line;
        for (int x = 0; text[x]; ++x) {
            const int colour = colourOf(text[x]);
            if (colour >= 0) {
                board->placeBall(Left + x, row, colour, 0);
            }
        }
    }
    return 1;
}

int RuleExamples::stepToClear(Board* board, int link) {
    for (int i = 0; i < StepLimit; ++i) {
        if (board->state() == Board::Match && board->chain() == link - 1) {
            return 1;
        }
        if (!board->step(1)) {
            return 0;
        }
    }
    return 0;
}

int RuleExamples::settle(Board* board) {
    int longest = 0;
    for (int i = 0; i < StepLimit && board->step(1); ++i) {
        if (board->chain() > longest) {
            longest = board->chain();
        }
    }
    return longest;
}
