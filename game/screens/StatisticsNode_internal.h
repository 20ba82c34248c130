#pragma once

#include "core/ActionSet.h"
#include "core/Node.h"
#include "core/RefCounted.h"

class Lettering;
class PuzzleBook;
class StatisticsBook;
class VersusBook;

// The statistics screen: the figures of every game played, one a row, its
// name at the left and its value at the right, read from the books as the
// screen is entered: games by way of playing, time played, balls cleared,
// the best chain, the longest game, puzzles solved and the matches won and
// lost against the computer. Back or Quit (Escape, this scene's way back)
// goes to the "Title" scene. Answers player 1.
class StatisticsNode : public Node {
public:
    StatisticsNode();
    ~StatisticsNode() override;

    // Reads the figures again; keys still held from the title must be let go
    // first.
    int enter() override;
    int update(float dt) override;
    int updateInactive(float) override { return 1; }
    int draw(float dt) override;
    // Nothing moves: a key is the only change.
    float secondsUntilChange() const override { return Still; }

    // Where the figures come from; not owned, null shows zeros.
    StatisticsBook* statistics = nullptr;
    PuzzleBook* puzzles = nullptr;
    VersusBook* versus = nullptr;

    // The rows: a row every RowPitch view units down from FirstRowY, its
    // name from NameLeft and its value to ValueRight. Whole units, so that
    // the letters stand on whole pixels at every scale.
    static constexpr int Rows = 10;
    static constexpr float FirstRowY = 128.0f;
    static constexpr float RowPitch = 26.0f;
    static constexpr float NameLeft = -124.0f;
    static constexpr float ValueRight = 124.0f;
    // The rows as read on entering, so drawing builds no strings.
    const char* rowName(int row) const;
    const char* rowValue(int row) const { return values[row]; }

private:
    void readFigures();

    ActionSet latched;  // actions held last frame: each acts once when pressed
    Ref<Lettering> smallLetters;
    Ref<Lettering> largeLetters;
    char values[Rows][32] = {};
};
