#pragma once

#include "core/ActionSet.h"
#include "core/Node.h"
#include "core/RefCounted.h"

class Lettering;
class PuzzleShelf;
class Sprite;

// The puzzle select screen: one group of puzzles at a time, its number and
// whether it is open at the top, its puzzles in a grid of Columns, each with
// the fewest pairs it was solved with. The arrows move the cursor (Left and
// Right past a group's ends turn to the group beside it); Confirm plays the
// chosen puzzle on the "Puzzle" scene, unless its group is locked; Back or
// Quit (Escape, which this scene takes as its way back) goes to the "Title"
// scene. A key held does not repeat. Answers player 1.
class PuzzleSelectNode : public Node {
public:
    PuzzleSelectNode();
    ~PuzzleSelectNode() override;

    // The cursor goes to the shelf's chosen puzzle; keys still held from the
    // last screen must be let go first.
    int enter() override;
    int update(float dt) override;
    int updateInactive(float) override { return 1; }
    int draw(float dt) override;
    // Nothing moves but the marker's blink.
    float secondsUntilChange() const override { return 0.0f; }

    static constexpr int Columns = 3;

    // The puzzles; not owned. Null offers none.
    PuzzleShelf* shelf = nullptr;
    // The puzzle under the cursor, an index into the shelf.
    int cursor = 0;
    // The group shown: the cursor's.
    int group() const;
    // 1 when the group shown is locked.
    int shownLocked() const;

private:
    void move(ActionSet pressed);
    void drawCell(int index, float x, float y);

    ActionSet latched;  // actions held last frame: each acts once when pressed
    float blinkPhase = 0.0f;
    Ref<Lettering> smallLetters;
    Ref<Lettering> largeLetters;
    Ref<Sprite> markerSprite;
    char lines[4][40] = {};  // heading, lock or progress line, and the keys
};
