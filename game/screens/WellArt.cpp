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

// The guide's colours: a mid tone of each ball's, so that an outline reads
// as the ball to come over the pale sky and over the darker balls alike.
struct Tint {
    float r, g, b;
};
const Tint GuideTints[6] = {
    {0.90f, 0.20f, 0.15f}, {0.20f, 0.35f, 0.95f}, {0.15f, 0.70f, 0.20f},
    {0.10f, 0.70f, 0.85f}, {0.90f, 0.75f, 0.05f}, {0.40f, 0.40f, 0.45f},
};
// In view units from a ball's centre (a ball is 32 across): the outline
// lies just inside the ball's edge.
constexpr float OutlineOuter = 15.0f;
constexpr float OutlineInner = 12.5f;
constexpr float OutlineAlpha = 0.75f;
constexpr float OutlineFillAlpha = 0.15f;
// The glow of a ball that will clear lies under the balls: it shows around
// the ball, where its picture is clear, and never over a ball's own pixels,
// so a ball still looks (and reads) as itself. Gold, which stands out from
// the pale sky.
constexpr float GlowInner = 12.0f;
constexpr float GlowOuter = 19.0f;
constexpr float GlowAlpha = 0.9f;
constexpr Tint GlowTint = {1.0f, 0.80f, 0.15f};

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

// A ring about the origin between the two radii, in the current colour.
void ring(float inner, float outer) {
    const Circle& circle = unitCircle();
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= Circle::Steps; ++i) {
        glVertex2f(outer * circle.x[i], outer * circle.y[i]);
        glVertex2f(inner * circle.x[i], inner * circle.y[i]);
    }
    glEnd();
}

// The outline of a ball to come about the origin: a breath of fill and its
// ring, in the current colour at full opacity times each part's own.
void outlineShape(float r, float g, float b) {
    const Circle& circle = unitCircle();
    glColor4f(r, g, b, OutlineFillAlpha);
    glBegin(GL_TRIANGLE_FAN);
    glVertex2f(0.0f, 0.0f);
    for (int i = 0; i <= Circle::Steps; ++i) {
        glVertex2f(OutlineInner * circle.x[i], OutlineInner * circle.y[i]);
    }
    glEnd();
    glColor4f(r, g, b, OutlineAlpha);
    ring(OutlineInner, OutlineOuter);
}

// Gold light about the origin, fading from the inner radius out.
void glowShape() {
    const Circle& circle = unitCircle();
    glBegin(GL_TRIANGLE_STRIP);
    for (int i = 0; i <= Circle::Steps; ++i) {
        glColor4f(GlowTint.r, GlowTint.g, GlowTint.b, 0.0f);
        glVertex2f(GlowOuter * circle.x[i], GlowOuter * circle.y[i]);
        glColor4f(GlowTint.r, GlowTint.g, GlowTint.b, GlowAlpha);
        glVertex2f(GlowInner * circle.x[i], GlowInner * circle.y[i]);
    }
    glEnd();
}

void callAt(unsigned list, float x, float y) {
    glPushMatrix();
    glTranslatef(x, y, 0.0f);
    glCallList(list);
    glPopMatrix();
}

}  // namespace

WellArt::WellArt() : block(makeSprite("data/images/block.png")) {
    for (int colour = 0; colour < 6; ++colour) {
        balls[colour].reset(makeSprite(BallPictures[colour]));
    }
}

WellArt::~WellArt() {
    if (guideLists != 0) {
        glDeleteLists(guideLists, GuideLists);
    }
}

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
    drawBoardAt(board, shiftX + WellGeometry::OriginX, WellGeometry::OriginY, view);
}

void WellArt::drawBoardAt(const Board& board, float originX, float originY, ViewSize view) const {
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            drawBall(board.cell(column, row), originX + WellGeometry::offsetX(column),
                     originY + WellGeometry::offsetY(row), view);
        }
    }
}

void WellArt::drawBall(int colour, float x, float y, ViewSize view) const {
    if (Board::isBall(colour)) {
        drawSpriteAt(balls[colour].get(), x, y, view);
    }
}

// The shapes are display lists made at the first guide drawn, as the
// sprites are: drawing them then takes no memory, where shapes sent vertex by
// vertex every frame make the driver take some now and then.
int WellArt::makeGuideShapes() const {
    if (guideLists != 0) {
        return 1;
    }
    const unsigned first = glGenLists(GuideLists);
    if (first == 0) {
        return 0;
    }
    for (int colour = 0; colour < GlowList; ++colour) {
        glNewList(first + static_cast<unsigned>(colour), GL_COMPILE);
        outlineShape(GuideTints[colour].r, GuideTints[colour].g, GuideTints[colour].b);
        glEndList();
    }
    glNewList(first + GlowList, GL_COMPILE);
    glowShape();
    glEndList();
    guideLists = first;
    return 1;
}

void WellArt::drawGuideGlow(const PairGuide& guide, float shiftX) const {
    const LandingGuide& landing = guide.guide;
    if (!guide.shown() || landing.firstClearBalls == 0 || !makeGuideShapes()) {
        return;
    }
    // Sprites turn texturing on and off around their own drawing; the shapes
    // take their own colours alone.
    glDisable(GL_TEXTURE_2D);
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            if (landing.clearsFirst(column, row)) {
                callAt(guideLists + GlowList, shiftX + WellGeometry::viewX(column),
                       WellGeometry::viewY(row));
            }
        }
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void WellArt::drawGuide(const PairGuide& guide, float shiftX) const {
    if (!guide.shown() || !makeGuideShapes()) {
        return;
    }
    const LandingGuide& landing = guide.guide;
    glDisable(GL_TEXTURE_2D);
    const int colours[2] = {guide.leftColour(), guide.rightColour()};
    const LandingGuide::Ball* balls[2] = {&landing.left, &landing.right};
    for (int i = 0; i < 2; ++i) {
        if (Board::isBall(colours[i])) {
            callAt(guideLists + static_cast<unsigned>(colours[i]),
                   shiftX + WellGeometry::viewX(balls[i]->column),
                   WellGeometry::viewY(balls[i]->row));
        }
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

Sprite* WellArt::ball(int colour) const {
    return balls[colour].get();
}
