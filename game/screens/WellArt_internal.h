#pragma once

#include "app/ViewSize.h"
#include "core/RefCounted.h"
#include "game/screens/ScreenViews_internal.h"

class Board;
class PairGuide;
class Sprite;

// The pictures a well is drawn with, the wall block and the six balls, and
// the drawing of its walls, its balls and a single ball, for a well whose
// origin stands shiftX units right of the solo screen's: the play screen
// draws one, a match two side by side. Positions follow WellGeometry.
class WellArt {
public:
    WellArt();
    ~WellArt();
    WellArt(const WellArt&) = delete;
    WellArt& operator=(const WellArt&) = delete;

    // The walls on both sides and the floor.
    void drawWalls(float shiftX, ViewSize view) const;
    // Every ball at rest; right halves and marked balls draw nothing, so a
    // matched ball vanishes at once.
    void drawBoard(const Board& board, float shiftX, ViewSize view) const;
    // The same for a well drawn anywhere: (originX, originY) is the view
    // position of the centre of a ball whose left half is at column 0 of
    // row 0.
    void drawBoardAt(const Board& board, float originX, float originY, ViewSize view) const;
    // A ball of a colour centred at (x, y) of the view; anything but a ball
    // draws nothing.
    void drawBall(int colour, float x, float y, ViewSize view) const;
    Sprite* ball(int colour) const;
    // The landing guide, when it has a prediction, drawn with GL shapes in
    // view units so that it is sharp at every scale, in two layers. Under
    // the balls at rest (after the walls): a soft gold glow around every
    // ball the landing clears first, the pair's own included, showing only
    // where no ball's picture covers it.
    void drawGuideGlow(const PairGuide& guide, float shiftX) const;
    // Over the balls at rest, before the falling pair: a faint outline in
    // each ball's colour where the pair's balls will come to rest.
    void drawGuide(const PairGuide& guide, float shiftX) const;

    // Where the walls stand for the solo screen, and how wide a well and its
    // walls are.
    static constexpr float WallLeftX = -130.0f;
    static constexpr float WallRightX = WallLeftX + 256.0f;
    static constexpr float WallTopY = 192.0f;
    static constexpr float FloorY = -192.0f;
    static constexpr float Width = WallRightX - WallLeftX + 32.0f;

private:
    // The guide's display lists: an outline for each ball colour, then the
    // glow; 0 until the first guide is drawn.
    static constexpr int GlowList = 6;
    static constexpr int GuideLists = GlowList + 1;
    int makeGuideShapes() const;
    mutable unsigned guideLists = 0;

    Ref<Sprite> block;
    Ref<Sprite> balls[6];
};
