// The lesson screen: the lesson's steps, the keys around them, and their
// picture.
#include "game/screens/LessonNode_internal.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "audio/Player.h"
#include "game/rules/Pair.h"
#include "game/screens/GameAssets_internal.h"
#include "game/screens/ScreenViews_internal.h"
#include "game/screens/WellGeometry_internal.h"
#include "graphics/Lettering.h"
#include "graphics/Sprite.h"

namespace {

// No viewport is this size, so the scaled well's sprites are drawn filtered
// rather than texel for pixel, which only holds at the view's own scale.
constexpr ViewSize ScaledView{1, 1};
constexpr float PromptY = 8.0f;
// One pulse takes 2π / 5, about 1.26 seconds.
constexpr float MarkPulse = 5.0f;  // radians per second

}  // namespace

LessonNode::LessonNode()
    : Node("Lesson"),
      smallLetters(new Lettering(LetteringFont::Small)),
      largeLetters(new Lettering(LetteringFont::Large)),
      keyCardSprite(makeSprite("data/images/keycard.png")),
      pinSound(makePlayer("data/sounds/pin.wav")),
      puwaSound(makePlayer("data/sounds/puwa.wav")) {}

LessonNode::~LessonNode() {
    // Covers a node destroyed while its music plays, without a leave() first.
    stopAndRelease(music);
}

// Must give the same result as the translate and scale in drawWell: a viewX of 100 lands at -2 +
// 0.7 * 100 = 68.
float LessonNode::wellX(int column) {
    return WellShiftX + WellScale * WellGeometry::viewX(column);
}

float LessonNode::wellY(int row) {
    return WellShiftY + WellScale * WellGeometry::viewY(row);
}

int LessonNode::enter() {
    // Keys still held from the title act once let go and pressed again.
    latched = ActionSet(~0u);
    // Back works with the card open, so the last visit may have ended with it showing.
    cardShown = 0;
    clock = 0.0f;
    lesson.start();
    // Written here because a draw may come before the first update, with the heading still at the
    // step of the last visit.
    writeHeading();
    stopAndRelease(music);
    music.reset(makePlayer("data/sounds/bgm.xm"));
    playSound(music.get(), 1);
    return 1;
}

int LessonNode::leave() {
    stopAndRelease(music);
    return 1;
}

int LessonNode::update(float dt) {
    const ActionSet held = actionsHeld(0);
    // Bits held now but not in the last frame. After enter() latched is all ones, so the first
    // update finds nothing pressed.
    const ActionSet pressed(held.toBits() & ~latched.toBits());
    latched = held;
    // The lesson's card opens on the rules page: pictures of what it teaches.
    if (pressed.has(Action::Help)) {
        cardShown = !cardShown;
        cardPages.open(CardPages::Rules);
    }
    if (cardShown) {
        cardPages.follow(held);
    }
    // Tested before the hold below, so the player can leave while the card is up.
    if (pressed.has(Action::Back) || pressed.has(Action::Quit)) {
        switchScene("Title");
        return 1;
    }
    // The key card, or the window without the focus, holds the lesson.
    if (cardShown || (owner && !owner->hasFocus())) {
        return 1;
    }
    // Advances only past the hold, so the pulses stand still with the lesson, but it runs on after
    // the last step to keep the banner glowing.
    clock += dt;
    if (lesson.phase() == Lesson::Finished) {
        // A Confirm already held when the last step ended is in latched, so it takes a new press
        // to leave.
        if (pressed.has(Action::Confirm)) {
            switchScene("Title");
        }
        return 1;
    }
    // The rules' events are this frame's only when the lesson played it.
    const int played = lesson.phase() == Lesson::Playing;
    // This call can change the phase, which is why played was read first: the events of the frame
    // that ends a step still sound. The lesson gets held, not pressed, so it sees keys that stay
    // down.
    lesson.update(dt, held);
    if (played) {
        followLesson();
    }
    if (lesson.stepIndex() != headingStep) {
        writeHeading();
    }
    return 1;
}

// Call only after an update that began in Playing. Event kinds other than these two stay silent.
void LessonNode::followLesson() {
    const PlayEvents& events = lesson.rules.events();
    for (int i = 0; i < events.size(); ++i) {
        if (events[i].kind == PlayEventKind::Landed) {
            playSound(puwaSound.get(), 0);
        } else if (events[i].kind == PlayEventKind::Matched) {
            playSound(pinSound.get(), 0);
        }
    }
}

void LessonNode::writeHeading() {
    headingStep = lesson.stepIndex();
    // The index counts from 0, so index 1 reads as step 2.
    std::snprintf(heading, sizeof heading, "STEP %d OF %d", headingStep + 1, Lesson::Steps);
}

float LessonNode::lineScale() const {
    const float width = smallLetters->width(lesson.shown().line);
    return width > LineRoom ? LineRoom / width : 1.0f;
}

// --- the picture ---

int LessonNode::draw(float) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawWell();
    drawWords();
    // The card is drawn last so that it lies over the well and the words.
    if (cardShown && cardPages.page() == CardPages::Rules) {
        rulesPage.draw(0.0f, 0.0f, PlayView);
    } else if (cardShown) {
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        drawSpriteAt(keyCardSprite.get(), 0.0f, 0.0f);
    }
    glDisable(GL_BLEND);
    return 1;
}

void LessonNode::drawWell() {
    const PlayRules& rules = lesson.rules;
    glPushMatrix();
    // The shift comes before the scale, so it is in view units and not shrunk by WellScale.
    glTranslatef(WellShiftX, WellShiftY, 0.0f);
    glScalef(WellScale, WellScale, 1.0f);
    art.drawWalls(0.0f, ScaledView);
    art.drawBoard(rules.board, 0.0f, ScaledView);
    if (lesson.phase() == Lesson::Playing) {
        drawMarks();
    }
    // drawMarks leaves its faded colour set, and the falling pair must not take it on.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (lesson.phase() == Lesson::Playing && !rules.busy && !rules.gameOver) {
        const float y = WellGeometry::viewY(rules.pieceRow);
        art.drawBall(rules.currentLeft, WellGeometry::viewX(rules.pieceColumn), y, ScaledView);
        art.drawBall(rules.currentRight,
                     WellGeometry::viewX(rules.pieceColumn + Pair::RightBallOffset), y, ScaledView);
    }
    glPopMatrix();
}

// Each place the step asks for, while nothing stands there: a faded ball of
// the colour it wants, pulsing.
void LessonNode::drawMarks() {
    const LessonStep& step = lesson.shown();
    // Swings between 0.25 and 0.55, so a mark never looks as solid as a real ball.
    const float alpha = 0.4f + 0.15f * std::sin(clock * MarkPulse);
    glColor4f(1.0f, 1.0f, 1.0f, alpha);
    for (int i = 0; i < step.markCount; ++i) {
        const LessonMark& mark = step.marks[i];
        // Only emptiness counts: a ball of the wrong colour hides the mark too.
        if (lesson.rules.board.cell(mark.column, mark.row) != Board::Empty) {
            continue;
        }
        art.drawBall(mark.colour, WellGeometry::viewX(mark.column), WellGeometry::viewY(mark.row),
                     ScaledView);
    }
}

void LessonNode::drawWords() {
    largeLetters->draw(heading, 0.0f, HeadingY, TextAlign::Centre, 1.0f, 0.75f);
    smallLetters->draw(lesson.shown().line, 0.0f, LineY, TextAlign::Centre, 1.0f, lineScale());
    smallLetters->draw("F1 RULES   TAB SKIP   BACKSPACE LEAVE", 0.0f, KeysY, TextAlign::Centre,
                       1.0f, 0.75f);
    // Runs from 0.5 to 1, so the two tint values that use it dip to half while the third stays
    // full.
    const float glow = 0.75f + 0.25f * std::sin(clock * 4.0f);
    switch (lesson.phase()) {
        case Lesson::Done:
        case Lesson::Finished:
            largeLetters->setTint(glow, 1.0f, glow);
            largeLetters->draw("WELL DONE", 0.0f, BannerY, TextAlign::Centre);
            break;
        case Lesson::Missed:
            largeLetters->setTint(1.0f, glow, glow);
            largeLetters->draw("TRY AGAIN", 0.0f, BannerY, TextAlign::Centre);
            break;
        case Lesson::Playing:
            break;
    }
    // The heading uses this same lettering in the next frame, so the banner's tint must not stay
    // on it.
    largeLetters->setTint(1.0f, 1.0f, 1.0f);
    if (lesson.phase() == Lesson::Finished) {
        smallLetters->draw("SPACE BACK TO THE TITLE", 0.0f, PromptY, TextAlign::Centre);
    }
}
