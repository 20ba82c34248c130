#include "game/screens/PuzzleSelectNode_internal.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "game/records/PuzzleProgress.h"
#include "game/screens/GameAssets_internal.h"
#include "game/screens/PuzzleShelf_internal.h"
#include "graphics/Lettering.h"
#include "graphics/Sprite.h"

namespace {

// The heading, the group's state under it, then the grid: Columns cells a
// row, CellWidth apart, RowPitch down from FirstRowY; the keys at the foot.
constexpr float HeadingY = 176.0f;
constexpr float StateY = 146.0f;
constexpr float FirstRowY = 104.0f;
constexpr float RowPitch = 58.0f;
constexpr float CellWidth = 88.0f;
constexpr float PairsBelow = 20.0f;  // the solved line under a cell's name
constexpr float MarkerLeft = 34.0f;  // the marker, left of a cell's centre
constexpr float KeysY = -190.0f;
constexpr float BlinkSpeed = 15.7075f;

}  // namespace

PuzzleSelectNode::PuzzleSelectNode()
    : Node("PuzzleSelect"),
      smallLetters(new Lettering(LetteringFont::Small)),
      largeLetters(new Lettering(LetteringFont::Large)),
      markerSprite(makeSprite("data/images/redball.png")) {}

PuzzleSelectNode::~PuzzleSelectNode() = default;

int PuzzleSelectNode::enter() {
    cursor = shelf ? shelf->chosen : 0;
    // Every action counts as held: a key from the last screen acts once let go
    // and pressed again.
    latched = ActionSet(~0u);
    blinkPhase = 0.0f;
    return 1;
}

int PuzzleSelectNode::group() const {
    if (!shelf || cursor < 0 || cursor >= shelf->count()) {
        return 1;
    }
    return shelf->puzzle(cursor).group;
}

int PuzzleSelectNode::shownLocked() const {
    return shelf && !shelf->groupOpen(group());
}

int PuzzleSelectNode::update(float dt) {
    blinkPhase += BlinkSpeed * dt;
    const ActionSet held = actionsHeld(0);
    const ActionSet pressed(held.toBits() & ~latched.toBits());
    latched = held;
    if (pressed.has(Action::Back) || pressed.has(Action::Quit)) {
        switchScene("Title");
        return 1;
    }
    if (!shelf || shelf->count() == 0) {
        return 1;
    }
    move(pressed);
    if (pressed.has(Action::Confirm) && !shownLocked()) {
        shelf->chosen = cursor;
        switchScene("Puzzle");
    }
    return 1;
}

// Up and Down move a row within the group; Left and Right a cell, past the
// group's ends into the group beside it, so every group can be looked at.
void PuzzleSelectNode::move(ActionSet pressed) {
    const int first = shelf->firstOfGroup(group());
    const int size = shelf->groupSize(group());
    const int place = cursor - first;
    if (pressed.has(Action::Left) && !pressed.has(Action::Right) && cursor > 0) {
        --cursor;
    } else if (pressed.has(Action::Right) && !pressed.has(Action::Left) &&
               cursor + 1 < shelf->count()) {
        ++cursor;
    } else if (pressed.has(Action::Up) && place >= Columns) {
        cursor -= Columns;
    } else if (pressed.has(Action::Down) && place + Columns < size) {
        cursor += Columns;
    }
}

int PuzzleSelectNode::draw(float) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (!shelf || shelf->count() == 0) {
        largeLetters->draw("NO PUZZLES", 0.0f, 0.0f, TextAlign::Centre);
        smallLetters->draw("BACKSPACE  BACK", 0.0f, KeysY, TextAlign::Centre);
        glDisable(GL_BLEND);
        return 1;
    }
    const int shown = group();
    const int locked = shownLocked();
    std::snprintf(lines[0], sizeof lines[0], "GROUP %d OF %d", shown, Puzzle::Groups);
    if (locked) {
        std::snprintf(lines[1], sizeof lines[1], "LOCKED: SOLVE %d OF GROUP %d",
                      PuzzleProgress::SolvedToUnlock, shown - 1);
    } else {
        std::snprintf(lines[1], sizeof lines[1], "SOLVED %d OF %d", shelf->solvedInGroup(shown),
                      shelf->groupSize(shown));
    }
    largeLetters->draw(lines[0], 0.0f, HeadingY, TextAlign::Centre);
    if (locked) {
        smallLetters->setTint(1.0f, 0.45f, 0.45f);
    }
    smallLetters->draw(lines[1], 0.0f, StateY, TextAlign::Centre);
    smallLetters->setTint(1.0f, 1.0f, 1.0f);

    const int first = shelf->firstOfGroup(shown);
    const int size = shelf->groupSize(shown);
    for (int i = 0; i < size; ++i) {
        const float x = CellWidth * static_cast<float>(i % Columns - (Columns - 1) / 2);
        const float y = FirstRowY - RowPitch * static_cast<float>(i / Columns);
        drawCell(first + i, x, y);
    }
    smallLetters->draw("ARROWS CHOOSE  SPACE PLAY  BACKSPACE BACK", 0.0f, KeysY, TextAlign::Centre,
                       1.0f, 0.75f);
    glDisable(GL_BLEND);
    return 1;
}

// A puzzle's name, greyed when locked, red and marked under the cursor; under
// it the fewest pairs it was solved with.
void PuzzleSelectNode::drawCell(int index, float x, float y) {
    const int locked = shownLocked();
    const int chosen = index == cursor;
    const float v = chosen ? 0.75f - 0.25f * std::sin(blinkPhase) : 1.0f;
    const float grey = locked ? 0.45f : 1.0f;
    largeLetters->setTint(grey, grey * v, grey * v);
    largeLetters->draw(shelf->name(index).c_str(), x, y, TextAlign::Centre);
    largeLetters->setTint(1.0f, 1.0f, 1.0f);
    const int pairs = shelf->fewestPairs(index);
    char solved[24] = "-";
    if (pairs > 0) {
        std::snprintf(solved, sizeof solved, "OK %d PAIR%s", pairs, pairs == 1 ? "" : "S");
        smallLetters->setTint(0.5f, 1.0f, 0.5f);
    } else {
        smallLetters->setTint(grey, grey, grey);
    }
    smallLetters->draw(solved, x, y - PairsBelow, TextAlign::Centre, 1.0f, 0.75f);
    smallLetters->setTint(1.0f, 1.0f, 1.0f);
    if (chosen) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        drawSpriteAt(markerSprite.get(), x - MarkerLeft - 8.0f, y);
    }
}
