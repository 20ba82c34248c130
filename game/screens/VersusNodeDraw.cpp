// The versus screen's picture: each side's walls, well, pair and pending
// void balls; the strip between them with both NEXT pairs, both scores and
// the games won; the banner between games, the pause and the key card.
#include <GL/gl.h>

#include <cmath>

#include "game/rules/Board.h"
#include "game/rules/Pair.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameAssets_internal.h"
#include "game/screens/VersusNode_internal.h"
#include "game/screens/WellGeometry_internal.h"
#include "graphics/Lettering.h"
#include "graphics/Sprite.h"

namespace {

constexpr ViewSize View = VersusScreenView;
// Each well as the solo screen draws it, moved out to its side.
constexpr float SideShift[2] = {-206.0f, 206.0f};
constexpr int VoidBall = 5;
// The strip between the wells, top to bottom.
constexpr float StripX = -2.0f;
constexpr float NextLabelY = 188.0f;
constexpr float NextY[2] = {156.0f, 116.0f};
constexpr float NextHalfGap = 16.0f;
constexpr float ScoreLabelY = 74.0f;
constexpr float ScoreY[2] = {50.0f, 26.0f};
constexpr float PendingLabelY = -14.0f;
constexpr float PendingY[2] = {-38.0f, -62.0f};
constexpr float WinsLabelY = -110.0f;
constexpr float WinsY = -138.0f;
constexpr float SideTagX = -46.0f;  // "L" and "R" left of each side's line
// The banner between games: a dark panel across the strip and the wells'
// inner walls, who won on it, and under that what a confirm does.
constexpr float PanelHalfWidth = 200.0f;
constexpr float PanelTop = 72.0f;
constexpr float PanelBottom = -96.0f;
constexpr float BannerY = 36.0f;
constexpr float ChoiceY[2] = {-20.0f, -56.0f};
// A pending meter shows at most a row of void balls above its well.
constexpr int MeterBalls = Board::Columns / 2 + 1;
constexpr float MeterY = 214.0f;

const char* const SideTags[2] = {"L", "R"};

// What the opaque walls leave open, for the backdrop to fill: each well with
// the sky above it, and the strip between them; the thin edges beyond the
// outer walls show little and are left black.
constexpr float Tile = WellGeometry::RowPitch;
constexpr float HalfHeight = 0.5f * static_cast<float>(View.height);
constexpr BackdropNode::ShownArea wellArea(float shift) {
    return {shift + WellArt::WallLeftX + 0.5f * Tile, WellArt::FloorY + 0.5f * Tile,
            shift + WellArt::WallRightX - 0.5f * Tile, HalfHeight};
}
const BackdropNode::ShownArea OpenAreas[3] = {
    wellArea(SideShift[0]),
    wellArea(SideShift[1]),
    {SideShift[0] + WellArt::WallRightX + 0.5f * Tile, -HalfHeight,
     SideShift[1] + WellArt::WallLeftX - 0.5f * Tile, HalfHeight},
};

}  // namespace

int VersusNode::draw(float) {
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    for (int side = 0; side < 2; ++side) {
        art.drawWalls(SideShift[side], View);
    }
    if (backdrop) {
        // From the next frame on, the backdrop leaves out what the walls cover.
        backdrop->setShownAreas(OpenAreas, 3);
    }
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    if (!paused) {
        for (int side = 0; side < 2; ++side) {
            drawSide(side, SideShift[side]);
        }
    }
    drawStrip();
    if (match.gameOver() && !paused) {
        drawBanner();
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (paused && !cardShown) {
        drawSpriteAt(pausedSprite.get(), 0.0f, 0.0f, View);
    }
    if (cardShown && cardPages.page() == CardPages::Rules) {
        rulesPage.draw(0.0f, 0.0f, View);
    } else if (cardShown) {
        drawCard();
    }
    glDisable(GL_BLEND);
    return 1;
}

void VersusNode::drawSide(int side, float shiftX) {
    const PlayRules& rules = match.rules(side);
    const int guide = guided(side) && !rules.gameOver;
    if (guide) {
        art.drawGuideGlow(guides[side], shiftX);
    }
    art.drawBoard(rules.board, shiftX, View);
    if (guide) {
        art.drawGuide(guides[side], shiftX);
    }
    if (!rules.busy && !rules.gameOver) {
        const float y = WellGeometry::viewY(rules.pieceRow);
        art.drawBall(rules.currentLeft, shiftX + WellGeometry::viewX(rules.pieceColumn), y, View);
        art.drawBall(rules.currentRight,
                     shiftX + WellGeometry::viewX(rules.pieceColumn + Pair::RightBallOffset), y,
                     View);
    }
    // The attack on its way, over the well it will fall into.
    const int pending = match.pendingVoid(side);
    const int shown = pending < MeterBalls ? pending : MeterBalls;
    for (int i = 0; i < shown; ++i) {
        art.drawBall(VoidBall, shiftX + WellGeometry::viewX(2 * i), MeterY, View);
    }
}

void VersusNode::drawStrip() {
    smallLetters->draw("NEXT", StripX, NextLabelY, TextAlign::Centre);
    smallLetters->draw("SCORE", StripX, ScoreLabelY, TextAlign::Centre);
    smallLetters->draw("VOID", StripX, PendingLabelY, TextAlign::Centre);
    smallLetters->draw("GAMES", StripX, WinsLabelY, TextAlign::Centre);
    char pendingText[2][12];
    for (int side = 0; side < 2; ++side) {
        const PlayRules& rules = match.rules(side);
        if (!paused) {
            art.drawBall(rules.nextLeft, StripX - NextHalfGap, NextY[side], View);
            art.drawBall(rules.nextRight, StripX + NextHalfGap, NextY[side], View);
        }
        smallLetters->draw(SideTags[side], SideTagX, ScoreY[side], TextAlign::Left);
        smallLetters->draw(scoreText[side][0] ? scoreText[side] : "0", StripX + 48.0f, ScoreY[side],
                           TextAlign::Right);
        std::snprintf(pendingText[side], sizeof pendingText[side], "%d", match.pendingVoid(side));
        smallLetters->draw(SideTags[side], SideTagX, PendingY[side], TextAlign::Left);
        smallLetters->draw(pendingText[side], StripX + 48.0f, PendingY[side], TextAlign::Right);
    }
    char wins[16];
    std::snprintf(wins, sizeof wins, "%d - %d", match.gamesWon(0), match.gamesWon(1));
    largeLetters->draw(wins, StripX, WinsY, TextAlign::Centre);
}

// A dark, nearly opaque rectangle for lettering to stand out on.
void VersusNode::drawPanel(float left, float bottom, float right, float top) {
    const GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    glColor4f(0.0f, 0.0f, 0.0f, 0.85f);
    glRectf(left, bottom, right, top);
    if (textured) {
        glEnable(GL_TEXTURE_2D);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// Between games: who won, and the games won so far; after the match the
// choice of what next, the chosen one pulsing.
void VersusNode::drawBanner() {
    drawPanel(-PanelHalfWidth, PanelBottom, PanelHalfWidth, PanelTop);
    const float glow = 0.75f + 0.25f * std::sin(clock * 4.0f);
    largeLetters->setTint(glow, 1.0f, glow);
    largeLetters->draw(bannerText, 0.0f, BannerY, TextAlign::Centre);
    largeLetters->setTint(1.0f, 1.0f, 1.0f);
    if (!match.matchOver()) {
        if (bannerTime >= BannerPause) {
            smallLetters->draw("PRESS SPACE FOR THE NEXT GAME", 0.0f, ChoiceY[0],
                               TextAlign::Centre);
        }
        return;
    }
    const char* const items[2] = {"PLAY AGAIN", "TITLE"};
    for (int i = 0; i < 2; ++i) {
        const float alpha = i == choice ? 1.0f : 0.6f;
        largeLetters->draw(items[i], 0.0f, ChoiceY[i], TextAlign::Centre, alpha,
                           i == choice ? 0.9f : 0.7f);
    }
}

// The versus page of the key card: each side's keys, and what an attack is;
// the arrows turn it to the rules.
void VersusNode::drawCard() {
    drawPanel(-260.0f, -150.0f, 260.0f, 150.0f);
    rulesPage.drawTurnHint("RULES", -248.0f, 136.0f);
    const char* const lines[] = {
        opponentLevel == TwoPlayers ? "LEFT: A D MOVE  S DROP  W SWAP" : "LEFT: YOU",
        opponentLevel == TwoPlayers ? "RIGHT: ARROWS MOVE  DOWN DROP  SPACE SWAP"
                                    : "ARROWS MOVE  DOWN DROP  SPACE SWAP",
        opponentLevel == TwoPlayers ? "" : "THE COMPUTER PLAYS THE RIGHT WELL",
        "A SETTLE SENDS 2 VOID BALLS",
        "FOR EACH POINT PAST 3",
        "THEY CANCEL YOUR OWN FIRST",
        "AND FALL A ROW AFTER EACH LANDING",
        "CLEARED VOID BALLS SCORE NOTHING",
        "P PAUSE   F1 CLOSE   ESC QUIT",
    };
    float y = 112.0f;
    for (const char* line : lines) {
        smallLetters->draw(line, 0.0f, y, TextAlign::Centre);
        y -= 28.0f;
    }
}
