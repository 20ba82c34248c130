#pragma once

#include "core/Node.h"
#include "core/RefCounted.h"
#include "game/screens/ScreenViews_internal.h"

class TileGrid;

// The tiled picture behind both screens: a square much larger than the view
// that drifts at a steady speed and turns slowly, both in a random walk. The
// title's moves by the scene's frames; the play screen's is inactive in its
// scene and moved by the game's time instead (GameNode::backdrop).
class BackdropNode : public Node {
public:
    // cellsAcross: the square's side in cells of 128 units; the default
    // covers the solo view however it turns, a wider view needs more.
    // view: the size of the view the scene's camera shows.
    explicit BackdropNode(int cellsAcross = 6, ViewSize view = PlayView);
    ~BackdropNode() override;

    // Drifts and turns by dt seconds.
    int update(float dt) override;
    void advance(float dt);
    int draw(float dt) override;
    // Drifting every frame while active; inactive, the screen that moves it
    // answers for it.
    float secondsUntilChange() const override { return active ? 0.0f : Still; }

    float offsetX = 0.0f;  // units, kept within -128..128
    float offsetY = 0.0f;
    float heading = 0.0f;  // radians
    float headingTurn = 0.0f;
    float angle = 0.0f;  // degrees
    float angleTurn = 0.0f;

    // Where the backdrop can be seen, in view units: a screen whose opaque
    // pictures cover the rest says so, and the backdrop is drawn only
    // inside these rectangles (rounded out to whole pixels), sparing a
    // software renderer the pixels painted over later. No areas (the
    // default) draws it everywhere.
    struct ShownArea {
        float left, bottom, right, top;
    };
    static constexpr int MaxShownAreas = 4;
    // Keeps the first count (at most MaxShownAreas) of areas; 0 for none.
    void setShownAreas(const ShownArea* areas, int count);

private:
    int cells;
    ViewSize view;
    Ref<TileGrid> tiles;
    void drawShownAreas();

    ShownArea shown[MaxShownAreas] = {};
    int shownCount = 0;
};
