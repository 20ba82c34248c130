// The play screen's picture: walls, the well, the pairs, the effects, the
// game-over banner, the labels, the pause and the key card, and the score. Every group saves and
// restores the transform, so each starts from the view origin.
#include <GL/gl.h>

#include <cmath>

#include "game/rules/Pair.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameAssets_internal.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/WellGeometry_internal.h"
#include "graphics/Lettering.h"
#include "graphics/Sprite.h"

namespace {

constexpr float Tile = WellGeometry::RowPitch;  // a wall block is one ball
constexpr int VoidBall = 5;
// The next pair above the well, its label left of it, and the line under the
// game-over banner (which is 64 units high at its largest).
constexpr float NextY = 192.0f;
constexpr float NextLeftX = -18.0f;
constexpr float NextRightX = 14.0f;
constexpr float NextLabelX = -74.0f;
constexpr float PressSpaceY = -56.0f;
// The chain note rises from above the middle of the well, popping in at
// half again its size.
constexpr float ChainX = WellGeometry::OriginX + 6.0f * WellGeometry::ColumnPitch;
constexpr float ChainY = 40.0f;
constexpr float ChainRise = 24.0f;  // units over its life
constexpr float ChainPop = 0.5f;
constexpr float ChainPopTime = 0.15f;
// After game over: the final score above the banner, "NEW BEST" above it and
// the rank under "PRESS SPACE".
constexpr float FinalScoreY = 64.0f;
constexpr float NewBestY = 104.0f;
constexpr float RankY = -86.0f;
// A time-attack game's clock, above the well at the right, clear of the wall, level with the
// next pair.
constexpr float ClockRight = 108.0f;
constexpr float ClockY = NextY;

// What the opaque walls of drawWalls leave open: the well and the sky above
// it between the walls, and the thin strip right of the right wall.
constexpr float WallLeftX = WellArt::WallLeftX;
constexpr float WallRightX = WellArt::WallRightX;
constexpr float FloorY = WellArt::FloorY;
const BackdropNode::ShownArea OpenAreas[2] = {
    {WallLeftX + 0.5f * Tile, FloorY + 0.5f * Tile, WallRightX - 0.5f * Tile,
     0.5f * static_cast<float>(ViewHeight)},
    {WallRightX + 0.5f * Tile, -0.5f * static_cast<float>(ViewHeight),
     0.5f * static_cast<float>(ViewWidth), 0.5f * static_cast<float>(ViewHeight)},
};

}  // namespace

// Draws the state the updates left; dt plays no part, since every animation
// runs on the game's own dt in update.
int GameNode::draw(float) {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    art.drawWalls(0.0f, PlayView);
    if (backdrop) {
        // From the next frame on, the backdrop leaves out what the walls cover.
        backdrop->setShownAreas(OpenAreas, 2);
    }

    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // A pause hides the well, so that it cannot be studied at leisure.
    if (!paused) {
        const int guided = showGuide && !rules.gameOver;
        if (guided) {
            art.drawGuideGlow(guide, 0.0f);
        }
        art.drawBoard(shownBoard(), 0.0f, PlayView);
        if (guided) {
            art.drawGuide(guide, 0.0f);
        }
        if (!rules.busy) {
            const float y = WellGeometry::viewY(rules.pieceRow);
            art.drawBall(rules.currentLeft, WellGeometry::viewX(rules.pieceColumn), y, PlayView);
            art.drawBall(rules.currentRight,
                         WellGeometry::viewX(rules.pieceColumn + Pair::RightBallOffset), y,
                         PlayView);
        }
        art.drawBall(rules.nextLeft, NextLeftX, NextY, PlayView);
        art.drawBall(rules.nextRight, NextRightX, NextY, PlayView);
        drawFlyingBalls();

        glBlendFunc(GL_SRC_ALPHA, GL_ONE);  // smoke adds light
        drawSmoke();
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        drawChain();
    }

    if (rules.gameOver && !paused) {
        drawBanner();
    }
    drawLabels();
    drawScore();
    drawCard();
    glDisable(GL_BLEND);
    return 1;
}

// The labels in their own colours.
void GameNode::drawLabels() {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawSpriteAt(nextSprite.get(), NextLabelX, NextY);
    drawClock();
    if (rules.gameOver && !paused) {
        drawSpriteAt(pressSpaceSprite.get(), 0.0f, PressSpaceY);
        drawFinalScore();
    }
    if (paused) {
        drawSpriteAt(pausedSprite.get(), 0.0f, 0.0f);
    }
}

// The key card covers everything, the score too: its keys page, or the rules
// page, which is taller.
void GameNode::drawCard() {
    if (cardShown && cardPages.page() == CardPages::Rules) {
        rulesPage.draw(0.0f, 0.0f, PlayView);
    } else if (cardShown) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        drawSpriteAt(keyCardSprite.get(), 0.0f, 0.0f);
    }
}

// Every burst ball flies as a void ball, whatever its colour was. Both
// effects come in hundreds of copies a frame, so each is one batch.
void GameNode::drawFlyingBalls() {
    Sprite* sprite = art.ball(VoidBall);
    if (flyingBalls.size() == 0 || !sprite->beginQuads()) {
        return;
    }
    glColor4f(1.0f, 1.0f, 1.0f, 0.8f);
    for (int i = 0; i < flyingBalls.size(); ++i) {
        const FlyingBall& ball = flyingBalls[i];
        sprite->addQuad(WellGeometry::OriginX + ball.x, WellGeometry::OriginY + ball.y, ball.angle,
                        1.0f);
    }
    sprite->endQuads();
}

void GameNode::drawSmoke() {
    if (smoke.size() == 0 || !smokeSprite->beginQuads()) {
        return;
    }
    for (int i = 0; i < smoke.size(); ++i) {
        const SmokePuff& puff = smoke[i];
        glColor4f(0.3f, 0.1f, 0.05f, 2.0f * puff.life);
        smokeSprite->addQuad(WellGeometry::OriginX + puff.x, WellGeometry::OriginY + puff.y,
                             puff.angle, puff.size);
    }
    smokeSprite->endQuads();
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

void GameNode::drawScore() {
    glPushMatrix();
    glTranslatef(112.0f, -176.0f, 0.0f);
    glScalef(scoreScale, scoreScale, 1.0f);
    scoreCounter.draw(rules.score);
    glPopMatrix();
}

void GameNode::drawChain() {
    if (!chainShown) {
        return;
    }
    const float pop = chainAge < ChainPopTime ? 1.0f - chainAge / ChainPopTime : 0.0f;
    const float rise = ChainRise * chainAge / ChainShowTime;
    largeLetters->draw(chainText, ChainX, ChainY + rise, TextAlign::Centre, chainAlpha(),
                       1.0f + ChainPop * pop);
}

// In the last ten seconds the clock turns red.
void GameNode::drawClock() {
    if (!rules.timeLimited) {
        return;
    }
    const int hurry = clockSeconds <= 10;
    largeLetters->setTint(1.0f, hurry ? 0.3f : 1.0f, hurry ? 0.3f : 1.0f);
    largeLetters->draw(clockText, ClockRight, ClockY, TextAlign::Right);
    largeLetters->setTint(1.0f, 1.0f, 1.0f);
}

void GameNode::drawFinalScore() {
    largeLetters->draw(finalScoreText, 0.0f, FinalScoreY, TextAlign::Centre);
    if (newBest) {
        // Pulses with the banner, in green like it.
        const float glow = 0.75f + 0.25f * std::sin(clock * 4.0f);
        largeLetters->setTint(glow, 1.0f, glow);
        largeLetters->draw("NEW BEST", 0.0f, NewBestY, TextAlign::Centre);
        largeLetters->setTint(1.0f, 1.0f, 1.0f);
    }
    smallLetters->draw(rankText, 0.0f, RankY, TextAlign::Centre);
}
