// The play screen's picture: walls, the well, the pairs, the effects, the
// game-over banner and the score. Every group saves and restores the
// transform, so each starts from the view origin.
#include <GL/gl.h>

#include <cmath>

#include "GameAssets.h"
#include "GameNode.h"
#include "graphics/Sprite.h"

namespace {

// The well origin in the view: the centre of a ball whose left half is at
// (column, row) is 16 * column across and 32 * row down from it.
constexpr float WellX = -98.0f;
constexpr float WellY = 160.0f;
constexpr float Tile = 32.0f;
constexpr int VoidBall = 5;

}  // namespace

int GameNode::draw(float dt) {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawWalls();

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawWell();
    if (!busy) {
        drawBallAt(currentLeft, WellX + 16.0f * static_cast<float>(pieceColumn),
                   WellY - Tile * static_cast<float>(pieceRow));
        drawBallAt(currentRight, WellX + 16.0f * static_cast<float>(pieceColumn) + Tile,
                   WellY - Tile * static_cast<float>(pieceRow));
    }
    drawBallAt(nextLeft, -18.0f, 192.0f);
    drawBallAt(nextRight, 14.0f, 192.0f);
    drawFlyingBalls();

    glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // smoke adds light
    drawSmoke();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);

    if (gameOver) {
        drawBanner();
    }
    drawScore(dt);
    glDisable(GL_BLEND);
    return 1;
}

void GameNode::drawWalls() {
    for (int i = 0; i < 12; ++i) {
        float y = 192.0f - Tile * static_cast<float>(i);
        drawSpriteAt(blockSprite.get(), -130.0f, y);
        drawSpriteAt(blockSprite.get(), -130.0f + 256.0f, y);
    }
    for (int i = 0; i < 9; ++i) {
        drawSpriteAt(blockSprite.get(), -130.0f + Tile * static_cast<float>(i), -192.0f);
    }
}

// Right halves and marked balls are not drawn: a matched ball vanishes at once.
void GameNode::drawWell() {
    for (int row = 0; row <= 10; ++row) {
        for (int column = 0; column <= 13; ++column) {
            int code = board.cell(column, row);
            if (code >= 0 && code <= 5) {
                drawBallAt(code, WellX + 16.0f * static_cast<float>(column),
                           WellY - Tile * static_cast<float>(row));
            }
        }
    }
}

void GameNode::drawBallAt(int colour, float x, float y) {
    if (colour >= 0 && colour <= 5) {
        drawSpriteAt(ballSprites[colour].get(), x, y);
    }
}

// Every burst ball flies as a void ball, whatever its colour was.
void GameNode::drawFlyingBalls() {
    glColor4f(1.0f, 1.0f, 1.0f, 0.8f);
    for (int i = 0; i < flyingBalls.size(); ++i) {
        const FlyingBall& ball = flyingBalls[i];
        glPushMatrix();
        glTranslatef(WellX + ball.x, WellY + ball.y, 0.0f);
        glRotatef(ball.angle, 0.0f, 0.0f, 1.0f);
        ballSprites[VoidBall]->draw();
        glPopMatrix();
    }
}

void GameNode::drawSmoke() {
    for (int i = 0; i < smoke.size(); ++i) {
        const SmokePuff& puff = smoke[i];
        glColor4f(0.3f, 0.1f, 0.05f, 2.0f * puff.life);
        glPushMatrix();
        glTranslatef(WellX + puff.x, WellY + puff.y, 0.0f);
        glRotatef(puff.angle, 0.0f, 0.0f, 1.0f);
        glScalef(puff.size, puff.size, 1.0f);
        smokeSprite->draw();
        glPopMatrix();
    }
}

// Pulses between half and full size with a period of 2 pi seconds.
void GameNode::drawBanner() {
    float s = ((std::sin(clock) + 1.0f) * 0.5f + 1.0f) * 0.5f;
    glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
    glPushMatrix();
    glScalef(s, s, 0.0f);
    bannerSprite->draw();
    glPopMatrix();
}

void GameNode::drawScore(float dt) {
    glPushMatrix();
    glTranslatef(112.0f, -176.0f, 0.0f);
    glScalef(scoreScale, scoreScale, 1.0f);
    score.draw(dt);
    glPopMatrix();
}
