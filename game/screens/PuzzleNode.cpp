// The puzzle screen: a puzzle's game, its end and the keys around it, and its
// picture.
#include "game/screens/PuzzleNode_internal.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "app/Settings.h"
#include "audio/Player.h"
#include "game/records/StatisticsStore.h"
#include "game/rules/Pair.h"
#include "game/screens/GameAssets_internal.h"
#include "game/screens/PuzzleShelf_internal.h"
#include "game/screens/WellGeometry_internal.h"
#include "graphics/Lettering.h"
#include "graphics/Sprite.h"

namespace {

// No viewport is this size, so the scaled well's sprites are drawn filtered
// rather than texel for pixel, which only holds at the view's own scale.
constexpr ViewSize ScaledView{1, 1};
constexpr float HeadingY = 190.0f;
constexpr float KeysY = -120.0f;
constexpr float KeysPitch = 16.0f;
constexpr float ColumnLabelY = 136.0f;
constexpr float OutcomeY = 24.0f;
constexpr float PromptY = -12.0f;

}  // namespace

PuzzleNode::PuzzleNode()
    : Node("Puzzle"),
      smallLetters(new Lettering(LetteringFont::Small)),
      largeLetters(new Lettering(LetteringFont::Large)),
      keyCardSprite(makeSprite("data/images/keycard.png")),
      pinSound(makePlayer("data/sounds/pin.wav")),
      puwaSound(makePlayer("data/sounds/puwa.wav")),
      endSound(makePlayer("data/sounds/end.wav")) {}

PuzzleNode::~PuzzleNode() {
    stopAndRelease(music);
}

int PuzzleNode::playable() const {
    return shelf && shelf->chosen >= 0 && shelf->chosen < shelf->count();
}

int PuzzleNode::enter() {
    // Keys still held from the select screen act once let go and pressed
    // again.
    latched = ActionSet(~0u);
    cardShown = 0;
    restart();
    stopAndRelease(music);
    music.reset(makePlayer("data/sounds/bgm.xm"));
    playSound(music.get(), 1);
    return 1;
}

int PuzzleNode::leave() {
    countAttempt(0);
    stopAndRelease(music);
    return 1;
}

void PuzzleNode::restart() {
    // What is held as the puzzle starts (the confirm or retry that started
    // it) reaches the rules only once let go and pressed again.
    stale = ActionSet(~0u);
    countAttempt(0);
    outcome = Playing;
    clock = 0.0f;
    if (!playable()) {
        rules.gameOver = 1;
        return;
    }
    tally.begin(StatisticsMode::Puzzle, 0);
    const Puzzle& puzzle = shelf->puzzle(shelf->chosen);
    rules.startPuzzle(puzzle.well, puzzle.pairs);
    guide.forget();
    followGuide();
    std::snprintf(heading, sizeof heading, "PUZZLE %s", shelf->name(shelf->chosen).c_str());
}

int PuzzleNode::update(float dt) {
    const ActionSet held = actionsHeld(0);
    const ActionSet pressed(held.toBits() & ~latched.toBits());
    latched = held;
    if (pressed.has(Action::Help)) {
        cardShown = !cardShown;
        cardPages.open();
    }
    if (cardShown) {
        cardPages.follow(held);
    }
    if (pressed.has(Action::Back) || pressed.has(Action::Quit)) {
        switchScene("PuzzleSelect");
        return 1;
    }
    // The key card, or the window without the focus, holds the game.
    if (cardShown || (owner && !owner->hasFocus())) {
        return 1;
    }
    if (pressed.has(Action::Retry)) {
        restart();
        return 1;
    }
    clock += dt;
    if (outcome != Playing || !playable()) {
        afterEnd(pressed);
        return 1;
    }
    stale = ActionSet(stale.toBits() & held.toBits());
    tally.advance(dt);
    rules.update(dt, ActionSet(held.toBits() & ~stale.toBits()));
    tally.follow(rules.events());
    followRules();
    followGuide();
    return 1;
}

void PuzzleNode::followGuide() {
    if (settingsKeeper) {
        showGuide = settingsKeeper->settings().landingGuide;
    }
    if (showGuide && outcome == Playing) {
        guide.follow(rules);
    } else {
        guide.forget();
    }
}

void PuzzleNode::followRules() {
    const PlayEvents& events = rules.events();
    for (int i = 0; i < events.size(); ++i) {
        switch (events[i].kind) {
            case PlayEventKind::Landed:
                playSound(puwaSound.get(), 0);
                break;
            case PlayEventKind::Matched:
                playSound(pinSound.get(), 0);
                break;
            case PlayEventKind::GameOver:
                finish();
                break;
            case PlayEventKind::BallsFell:
            case PlayEventKind::Settled:
            case PlayEventKind::VoidDropped:
                break;
        }
    }
}

// A solve goes into the progress at once, with the pairs it used. A confirm
// held as the puzzle ends is in this frame's latch already: it acts only once
// let go and pressed again.
void PuzzleNode::finish() {
    countAttempt(1);
    if (rules.puzzleSolved()) {
        outcome = Solved;
        shelf->recordSolve(shelf->chosen, rules.pairsDropped);
        std::snprintf(outcomeText, sizeof outcomeText, "SOLVED: %d PAIR%s", rules.pairsDropped,
                      rules.pairsDropped == 1 ? "" : "S");
    } else {
        outcome = Failed;
        std::snprintf(outcomeText, sizeof outcomeText, "BALLS LEFT");
        playSound(endSound.get(), 0);
    }
}

void PuzzleNode::countAttempt(int ended) {
    Statistics figures;
    if (tally.finish(ended, &figures) && statistics) {
        statistics->recordGame(figures);
    }
}

// After a solve, Confirm goes on to the next puzzle while its group is open;
// after a loss it tries again.
void PuzzleNode::afterEnd(ActionSet pressed) {
    if (!pressed.has(Action::Confirm) || !playable()) {
        return;
    }
    if (outcome == Failed) {
        restart();
        return;
    }
    const int next = shelf->chosen + 1;
    if (next < shelf->count() && shelf->groupOpen(shelf->puzzle(next).group)) {
        shelf->chosen = next;
        restart();
        return;
    }
    switchScene("PuzzleSelect");
}

// --- the picture ---

int PuzzleNode::draw(float) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawWell();
    drawColumn();
    drawHeading();
    if (outcome != Playing) {
        drawOutcome();
    }
    if (cardShown && cardPages.page() == CardPages::Rules) {
        rulesPage.draw(0.0f, 0.0f, PlayView);
    } else if (cardShown) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        drawSpriteAt(keyCardSprite.get(), 0.0f, 0.0f);
    }
    glDisable(GL_BLEND);
    return 1;
}

void PuzzleNode::drawWell() {
    glPushMatrix();
    glTranslatef(WellShiftX, WellShiftY, 0.0f);
    glScalef(WellScale, WellScale, 1.0f);
    art.drawWalls(0.0f, ScaledView);
    const int guided = showGuide && !rules.gameOver;
    if (guided) {
        art.drawGuideGlow(guide, 0.0f);
    }
    art.drawBoard(rules.board, 0.0f, ScaledView);
    if (guided) {
        art.drawGuide(guide, 0.0f);
    }
    if (!rules.busy && !rules.gameOver) {
        const float y = WellGeometry::viewY(rules.pieceRow);
        art.drawBall(rules.currentLeft, WellGeometry::viewX(rules.pieceColumn), y, ScaledView);
        art.drawBall(rules.currentRight,
                     WellGeometry::viewX(rules.pieceColumn + Pair::RightBallOffset), y, ScaledView);
    }
    glPopMatrix();
}

// Every pair of the puzzle, first at the top: those dealt already faded, the
// one falling marked by a bar beside it.
void PuzzleNode::drawColumn() {
    if (!playable()) {
        return;
    }
    smallLetters->draw("PAIRS", ColumnX, ColumnLabelY, TextAlign::Centre);
    const PairList& pairs = shelf->puzzle(shelf->chosen).pairs;
    const float half = 0.5f * ColumnBall;
    for (int i = 0; i < pairs.count; ++i) {
        const int used = i < rules.pairsDropped || (i == rules.pairsDropped && rules.gameOver);
        const float y = columnY(i);
        glColor4f(1.0f, 1.0f, 1.0f, used ? 0.25f : 1.0f);
        for (int side = 0; side < 2; ++side) {
            glPushMatrix();
            glTranslatef(ColumnX + (side ? half : -half), y, 0.0f);
            glScalef(WellScale, WellScale, 1.0f);
            art.ball(side ? pairs.right[i] : pairs.left[i])->draw();
            glPopMatrix();
        }
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void PuzzleNode::drawHeading() {
    if (playable()) {
        largeLetters->draw(heading, WellShiftX, HeadingY, TextAlign::Centre, 1.0f, 0.75f);
    }
    // The puzzle's own keys, in the column under the pairs.
    smallLetters->draw("R", ColumnX, KeysY + KeysPitch, TextAlign::Centre);
    smallLetters->draw("RETRY", ColumnX, KeysY, TextAlign::Centre, 1.0f, 0.75f);
    smallLetters->draw("BACKSPACE", ColumnX, KeysY - 2.0f * KeysPitch, TextAlign::Centre, 1.0f,
                       0.75f);
    smallLetters->draw("BACK", ColumnX, KeysY - 3.0f * KeysPitch, TextAlign::Centre, 1.0f, 0.75f);
}

void PuzzleNode::drawOutcome() {
    const float glow = 0.75f + 0.25f * std::sin(clock * 4.0f);
    if (outcome == Solved) {
        largeLetters->setTint(glow, 1.0f, glow);
    } else {
        largeLetters->setTint(1.0f, glow, glow);
    }
    largeLetters->draw(outcomeText, WellShiftX, OutcomeY, TextAlign::Centre);
    largeLetters->setTint(1.0f, 1.0f, 1.0f);
    smallLetters->draw(outcome == Solved ? "SPACE NEXT" : "SPACE OR R TRY AGAIN", WellShiftX,
                       PromptY, TextAlign::Centre);
}
