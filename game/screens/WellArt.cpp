#include "game/screens/WellArt_internal.h"

#include "game/rules/Board.h"
#include "game/screens/GameAssets_internal.h"
#include "game/screens/WellGeometry_internal.h"
#include "graphics/Sprite.h"

namespace {

constexpr float Tile = WellGeometry::RowPitch;  // a wall block is one ball

const char* const BallPictures[6] = {
    "data/images/redball.png",       "data/images/blueball.png",   "data/images/greenball.png",
    "data/images/lightblueball.png", "data/images/yellowball.png", "data/images/voidball.png",
};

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

Sprite* WellArt::ball(int colour) const {
    return balls[colour].get();
}
