#include "game/screens/WellArt_internal.h"

#include <GL/gl.h>

#include <cmath>

#include "game/rules/Board.h"
#include "game/screens/GameAssets_internal.h"
#include "game/screens/PairGuide_internal.h"
#include "game/screens/WellGeometry_internal.h"
#include "graphics/Sprite.h"

namespace {

constexpr float Tile = WellGeometry::RowPitch;  // a wall block is one ball

const char* const BallPictures[6] = {
    "data/images/redball.png",       "data/images/blueball.png",   "data/images/greenball.png",
    "data/images/lightblueball.png", "data/images/yellowball.png", "data/images/voidball.png",
};

// The guide's colours, a light tint of each ball's, so an outline on the dark
// well reads as the ball to come.
struct Tint {
    float r, g, b;
};
const Tint GuideTints[6] = {
    {1.0f, 0.45f, 0.40f}, {0.45f, 0.60f, 1.0f}, {0.45f, 1.0f, 0.50f},
    {0.55f, 0.95f, 1.0f}, {1.0f, 0.95f, 0.45f}, {0.75f, 0.75f, 0.80f},
};
// In view units from a ball's centre (a ball is 32 across): the outline
// lies just inside the ball's edge, the clearing rim on the edge itself.
constexpr float OutlineOuter = 15.0f;
constexpr float OutlineInner = 12.5f;
constexpr float OutlineAlpha = 0.6f;
constexpr float OutlineFillAlpha = 0.12f;
// The glow of a ball that will clear lies under the balls: it shows around
// the ball, where its picture is clear, and never over a ball's own pixels,
// so a ball still looks (and reads) as itself.
constexpr float GlowInner = 12.0f;
constexpr float GlowOuter = 19.0f;
constexpr float GlowAlpha = 0.9f;

// The unit circle, worked out once so that drawing takes no trigonometry.
struct Circle {
    static constexpr int Steps = 32;
    float x[Steps + 1];
    float y[Steps + 1];
    Circle() {
        for (int i = 0; i <= Steps; ++i) {
            const float angle = 6.2831853f * static_cast<float>(i) / static_cast<float>(Steps);
            x[i] = std::cos(angle);
            y[i] = std::sin(angle);
        }
    }
};

const Circle& unitCircle() {
    static const Circle circle;
    return circle;
}

// A ring centred at (x, y) between the two radii, in the current colour.
void drawRing(float x, float y, float inner, float outer) {
    const Circle& circle = unitCircle();
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= Circle::Steps; ++i) {
        glVertex2f(x + outer * circle.x[i], y + outer * circle.y[i]);
        glVertex2f(x + inner * circle.x[i], y + inner * circle.y[i]);
    }
    glEnd();
}

// A ring fading from the colour at the inner radius (opacity alpha) to
// nothing at the outer.
void drawGlow(float x, float y, float inner, float outer, float alpha) {
    const Circle& circle = unitCircle();
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= Circle::Steps; ++i) {
        glColor4f(1.0f, 1.0f, 1.0f, 0.0f);
        glVertex2f(x + outer * circle.x[i], y + outer * circle.y[i]);
        glColor4f(1.0f, 1.0f, 1.0f, alpha);
        glVertex2f(x + inner * circle.x[i], y + inner * circle.y[i]);
    }
    glEnd();
}

void drawDisc(float x, float y, float radius) {
    const Circle& circle = unitCircle();
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(x, y);
    for (int i = 0; i <= Circle::Steps; ++i) {
        glVertex2f(x + radius * circle.x[i], y + radius * circle.y[i]);
    }
    glEnd();
}

// A faint ball of the colour: its outline and a breath of fill.
void drawOutline(int colour, float x, float y) {
    if (!Board::isBall(colour)) {
        return;
    }
    const Tint& tint = GuideTints[colour];
    glColor4f(tint.r, tint.g, tint.b, OutlineFillAlpha);
    drawDisc(x, y, OutlineInner);
    glColor4f(tint.r, tint.g, tint.b, OutlineAlpha);
    drawRing(x, y, OutlineInner, OutlineOuter);
}

}  // namespace

WellArt::WellArt() : block(makeSprite("data/images/block.png")) {
    for (int colour = 0; colour < 6; ++colour) {
        balls[colour].reset(makeSprite(BallPictures[colour]));
    }
}

WellArt::~WellArt() = default;

void WellArt::drawWalls(float shiftX, ViewSize view) const {
    for (int i = 0; i < 12; ++i) {
        float y = WallTopY - Tile * static_cast<float>(i);
        drawSpriteAt(block.get(), shiftX + WallLeftX, y, view);
        drawSpriteAt(block.get(), shiftX + WallRightX, y, view);
    }
    for (int i = 0; i < 9; ++i) {
        drawSpriteAt(block.get(), shiftX + WallLeftX + Tile * static_cast<float>(i), FloorY, view);
    }
}

void WellArt::drawBoard(const Board& board, float shiftX, ViewSize view) const {
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            drawBall(board.cell(column, row), shiftX + WellGeometry::viewX(column),
                     WellGeometry::viewY(row), view);
        }
    }
}

void WellArt::drawBall(int colour, float x, float y, ViewSize view) const {
    if (Board::isBall(colour)) {
        drawSpriteAt(balls[colour].get(), x, y, view);
    }
}

void WellArt::drawGuideGlow(const PairGuide& guide, float shiftX) const {
    const LandingGuide& landing = guide.guide;
    if (!guide.shown() || landing.firstClearBalls == 0) {
        return;
    }
    // Sprites turn texturing on and off around their own drawing; the shapes
    // take the current colour alone.
    glDisable(GL_TEXTURE_2D);
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            if (landing.clearsFirst(column, row)) {
                drawGlow(shiftX + WellGeometry::viewX(column), WellGeometry::viewY(row), GlowInner,
                         GlowOuter, GlowAlpha);
            }
        }
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void WellArt::drawGuide(const PairGuide& guide, float shiftX) const {
    if (!guide.shown()) {
        return;
    }
    const LandingGuide& landing = guide.guide;
    glDisable(GL_TEXTURE_2D);
    drawOutline(guide.leftColour(), shiftX + WellGeometry::viewX(landing.left.column),
                WellGeometry::viewY(landing.left.row));
    drawOutline(guide.rightColour(), shiftX + WellGeometry::viewX(landing.right.column),
                WellGeometry::viewY(landing.right.row));
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

Sprite* WellArt::ball(int colour) const {
    return balls[colour].get();
}
