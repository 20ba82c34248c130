#pragma once

#include "app/ViewSize.h"
#include "core/RefCounted.h"
#include "game/rules/Board.h"
#include "game/rules/RuleExamples.h"
#include "game/screens/WellArt_internal.h"

class Lettering;

// The key card's rules page: small wells drawn with the game's own balls,
// each under a caption (CLEARS, NO CLEAR, ROLLS, STAYS, CHAIN), from the
// boards of RuleExamples as the real rules leave them. The rolling ball's
// resting place shows faintly; the chain shows as built and where its second
// clear is found. Any screen draws it where it likes (the key card, a lesson
// of how to play). Needs a current GL context; drawing allocates nothing.
class RulesPage {
public:
    RulesPage();
    ~RulesPage();
    RulesPage(const RulesPage&) = delete;
    RulesPage& operator=(const RulesPage&) = delete;

    // The whole page, a dark card Width × Height with its heading and the
    // hint that Left and Right turn back to the keys, centred at (x, y) of
    // a view of the given size. Positions must be whole view units for
    // the balls to be drawn texel for pixel.
    void draw(float x, float y, ViewSize view);
    // "◀ ▶ label" in small letters, its left edge at x and its middle at y:
    // what the arrows turn the card to.
    void drawTurnHint(const char* label, float x, float y);

    // Where, relative to the page's centre, the picture of an example draws
    // the ball whose left half is at (column, row) of its board; 0 for an
    // index out of range. The second picture of the chain is picture
    // RuleExamples::Count.
    static int ballCentre(int picture, int column, int row, float* x, float* y);

    static constexpr float Width = 272.0f;
    static constexpr float Height = 400.0f;
    // The pictures: one for each example and the chain's second stage.
    static constexpr int Pictures = RuleExamples::Count + 1;

private:
    void drawPanel(float x, float y) const;
    void drawPicture(int picture, float x, float y, ViewSize view);

    WellArt art;
    Ref<Lettering> smallLetters;
    Ref<Lettering> largeLetters;
    // What each picture shows, worked out once with the board's steps.
    Board boards[Pictures];
    // The rolling ball where it comes to rest, drawn faintly.
    Board rolledTo;
};
