#include "game/screens/TitleNode_internal.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "app/Scene.h"
#include "audio/Player.h"
#include "game/records/ScoreTable.h"
#include "game/records/VersusResults.h"
#include "game/screens/GameAssets_internal.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/VersusNode_internal.h"
#include "graphics/Lettering.h"
#include "graphics/Sprite.h"

namespace {

constexpr float BlinkSpeed = 15.7075f;  // radians per second, about 2.5 pulses

// Where the menu items stand, and the marker left of each item's lettering.
constexpr float StartY = -80.0f;
constexpr float ExitY = -144.0f;
constexpr float StartMarkerX = -106.0f;
constexpr float ExitMarkerX = -52.0f;
constexpr float MarkerGap = 22.0f;  // from a lettered item's left edge
// The arrows either side of the first line, which Left and Right turn.
constexpr float ArrowX = 124.0f;
constexpr float ArrowHalf = 7.0f;
constexpr float KeysY = -188.0f;  // clear of the exit item, above the view's edge
// The best score, in the gap between the title and the start item.
constexpr float BestY = -32.0f;
// The table: its heading, then a row every RowPitch units; the rank and the
// score end at their columns, the chain starts at its own, the date ends at
// the right.
constexpr float HeadingY = 150.0f;
constexpr float FirstRowY = 110.0f;
constexpr float RowPitch = 22.0f;
constexpr float VersusTallyY = -140.0f;  // under the tenth row
constexpr float RankRight = -96.0f;
constexpr float ScoreRight = -12.0f;
constexpr float ChainLeft = 8.0f;
constexpr float DateRight = 128.0f;
// The demo's label, over the top of the well (which the balls reach last),
// shown for DemoLabelOn of every DemoLabelCycle seconds.
constexpr float DemoLabelX = -2.0f;
constexpr float DemoLabelY = 120.0f;
constexpr float DemoLabelCycle = 1.0f;
constexpr float DemoLabelOn = 0.7f;

// The red tint of the selected item: green and blue swing between 0.5 and 1.5.
float tintFor(bool selected, float phase) {
    return selected ? 1.0f - 0.5f * std::sin(phase) : 1.0f;
}

}  // namespace

TitleNode::TitleNode()
    : titleSprite(makeSprite("data/images/title.png")),
      startSprite(makeSprite("data/images/gamestart.png")),
      exitSprite(makeSprite("data/images/exit.png")),
      markerSprite(makeSprite("data/images/redball.png")),
      keysSprite(makeSprite("data/images/titlekeys.png")),
      keyCardSprite(makeSprite("data/images/keycard.png")),
      smallLetters(new Lettering(LetteringFont::Small)),
      largeLetters(new Lettering(LetteringFont::Large)) {}

// The music stops before it goes; the sprites go with their holders.
TitleNode::~TitleNode() {
    stopDemo();
    stopAndRelease(music);
}

int TitleNode::enter() {
    stopAndRelease(music);
    music.reset(makePlayer("data/sounds/title.it"));
    playSound(music.get(), 1);
    confirmLatch = 1;
    cursor = 0;
    choosingOpponent = 0;
    sideLatch = 1;
    blinkPhase = 0.0f;
    cardShown = 0;
    cardLatch = 1;
    idleTime = 0.0f;
    readTable();
    readBestGame();
    return 1;
}

void TitleNode::readTable() {
    bestText[0] = 0;
    readVersusTally();
    for (int kind = 0; kind < GameKindCount; ++kind) {
        rows[kind] = 0;
        if (!scores) {
            continue;
        }
        const ScoreTable& table = scores->table(static_cast<GameKind>(kind));
        rows[kind] = table.count() < Rows ? table.count() : Rows;
        if (rows[kind] > 0 && static_cast<GameKind>(kind) == GameKind::Endless) {
            std::snprintf(bestText, sizeof bestText, "BEST %d", table.bestScore());
        }
        for (int i = 0; i < rows[kind]; ++i) {
            const ScoreEntry& game = table.entry(i);
            char(&cell)[4][16] = cells[kind][i];
            std::snprintf(cell[0], sizeof cell[0], "%d.", i + 1);
            std::snprintf(cell[1], sizeof cell[1], "%d", game.score);
            std::snprintf(cell[2], sizeof cell[2], "\xC3\x97%d", game.longestChain);
            if (game.date > 0) {
                std::snprintf(cell[3], sizeof cell[3], "%04d-%02d-%02d", game.date / 10000,
                              game.date / 100 % 100, game.date % 100);
            } else {
                std::snprintf(cell[3], sizeof cell[3], "-");
            }
        }
    }
}

int TitleNode::tableShown() const {
    const int anyRows = rows[0] > 0 || rows[1] > 0;
    if ((!anyRows && !versusText[0]) || demoRunning || cardShown || idleTime < IdleBeforeTable) {
        return 0;
    }
    return std::fmod(idleTime - IdleBeforeTable, 2.0f * TableTurn) < TableTurn;
}

// Each showing of the table turns to the next kind that has games; with
// none, the endless table (empty, under the matches' line).
GameKind TitleNode::tableKind() const {
    const int showing = idleTime < IdleBeforeTable
                            ? 0
                            : static_cast<int>((idleTime - IdleBeforeTable) / (2.0f * TableTurn));
    GameKind kinds[GameKindCount];
    int count = 0;
    for (int kind = 0; kind < GameKindCount; ++kind) {
        if (rows[kind] > 0) {
            kinds[count++] = static_cast<GameKind>(kind);
        }
    }
    return count == 0 ? GameKind::Endless : kinds[showing % count];
}

const char* TitleNode::tableHeading() const {
    return tableKind() == GameKind::TimeAttack ? "TIME ATTACK" : "BEST SCORES";
}

int TitleNode::leave() {
    stopDemo();
    stopAndRelease(music);
    return 1;
}

int TitleNode::update(float dt) {
    if (demoRunning) {
        updateDemo(dt);
        return 1;
    }
    const ActionSet held = actionsHeld(0);
    if (held.has(Action::Down)) {
        cursor = 1;
    } else if (held.has(Action::Up)) {
        cursor = 0;
    }
    bool card = held.has(Action::Help);
    if (card && !cardLatch) {
        cardShown = !cardShown;
        cardPages.open();
    }
    cardLatch = card;
    if (cardShown) {
        // Left and Right turn the card, not the first line, even once the
        // card is closed with one of them still held.
        cardPages.follow(held);
        sideLatch = 1;
    } else {
        turnFirstLine(held);
    }
    blinkPhase += BlinkSpeed * dt;
    idleTime += dt;
    if (anyInputHeld()) {
        idleTime = 0.0f;
    }

    if (idleTime >= DemoAfterIdle && hasDemo() && !cardShown) {
        startDemo();
        return 1;
    }

    bool confirm = held.has(Action::Confirm);
    if (cardShown) {
        // A confirm pressed over the card acts only once let go and pressed
        // again after the card is closed.
        confirmLatch = confirmLatch || confirm;
        return 1;
    }

    if (confirmLatch) {
        if (!confirm) {
            confirmLatch = 0;
        }
        return 1;
    }
    if (!confirm) {
        return 1;
    }
    confirmLatch = 1;
    return choose();
}

// Left and Right, pressed on the first line, turn it to the next way to play
// (or, asking for the opponent, the next opponent); a key held does not
// repeat, and both together do nothing.
void TitleNode::turnFirstLine(ActionSet held) {
    const int left = held.has(Action::Left) && !held.has(Action::Right);
    const int right = held.has(Action::Right) && !held.has(Action::Left);
    if (cursor == 0 && (left || right) && !sideLatch) {
        const int step = right ? 1 : -1;
        if (choosingOpponent) {
            // 1 to 5, then two players (0), round again.
            const int count = ComputerPlayer::Levels + 1;
            opponentChoice = (opponentChoice + step + count) % count;
        } else {
            do {
                mode = (mode + step + Modes) % Modes;
            } while (!modeOffered(mode));
        }
    }
    sideLatch = left || right;
}

int TitleNode::modeOffered(int way) const {
    switch (way) {
        case VersusMode:
            return versus != nullptr;
        case PuzzlesMode:
            return puzzlesOffered;
        case StatisticsMode:
            return statisticsOffered;
        case LessonMode:
            return lessonOffered;
        default:
            return 1;
    }
}

// What confirming the chosen item does; 0 ends the program.
int TitleNode::choose() {
    if (cursor == 1) {
        if (!choosingOpponent) {
            return 0;
        }
        choosingOpponent = 0;  // back
        return 1;
    }
    if (choosingOpponent) {
        if (versus) {
            versus->setOpponent(opponentChoice);
            switchScene("Versus");
        }
        return 1;
    }
    if (mode == VersusMode && versus) {
        choosingOpponent = 1;
        return 1;
    }
    if (mode == PuzzlesMode && puzzlesOffered) {
        switchScene("PuzzleSelect");
        return 1;
    }
    if (mode == StatisticsMode && statisticsOffered) {
        switchScene("Statistics");
        return 1;
    }
    if (mode == LessonMode && lessonOffered) {
        switchScene("Lesson");
        return 1;
    }
    if (play) {
        play->timeAttack = mode == TimeAttackMode ? 1 : 0;
    }
    switchScene("Game");
    return 1;
}

int TitleNode::draw(float dt) {
    if (demoRunning) {
        drawDemo(dt);
        return 1;
    }
    if (tableShown()) {
        drawTable();
    } else {
        drawMenu();
    }
    glEnable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawSpriteAt(keysSprite.get(), 0.0f, KeysY);
    if (cardShown && cardPages.page() == CardPages::Rules) {
        rulesPage.draw(0.0f, 0.0f, TitleView);
    } else if (cardShown) {
        drawSpriteAt(keyCardSprite.get(), 0.0f, 0.0f);
    }
    glDisable(GL_BLEND);
    return 1;
}

void TitleNode::drawMenu() {
    // White from the backdrop, no blending: the picture's alpha test alone
    // drops its transparent pixels.
    drawSpriteAt(titleSprite.get(), -2.0f, 64.0f);

    glEnable(GL_BLEND);
    float v = tintFor(cursor == 0, blinkPhase);
    glColor4f(1.0f, v, v, 1.0f);
    const char* first = lineText(0);
    if (first) {
        largeLetters->setTint(1.0f, v, v);
        largeLetters->draw(first, 0.0f, StartY, TextAlign::Centre);
        largeLetters->setTint(1.0f, 1.0f, 1.0f);
    } else {
        drawSpriteAt(startSprite.get(), 0.0f, StartY);
    }
    float w = tintFor(cursor == 1, blinkPhase);
    glColor4f(1.0f, w, w, 1.0f);
    const char* second = lineText(1);
    if (second) {
        largeLetters->setTint(1.0f, w, w);
        largeLetters->draw(second, 0.0f, ExitY, TextAlign::Centre);
        largeLetters->setTint(1.0f, 1.0f, 1.0f);
    } else {
        drawSpriteAt(exitSprite.get(), 0.0f, ExitY);
    }

    // The marker does not blink: it shows the choice in every phase.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    drawSpriteAt(markerSprite.get(), markerX(), cursor == 0 ? StartY : ExitY);
    if (modeOffered(VersusMode) || modeOffered(PuzzlesMode) || modeOffered(LessonMode) ||
        modeOffered(StatisticsMode)) {
        drawArrows();
    }
    smallLetters->draw(bestText, 0.0f, BestY, TextAlign::Centre);
    glDisable(GL_BLEND);
}

// A line's lettering, or null for the pictures of GAME START and EXIT.
const char* TitleNode::lineText(int line) const {
    static const char* const opponents[ComputerPlayer::Levels + 1] = {
        "TWO PLAYERS", "COMPUTER 1", "COMPUTER 2", "COMPUTER 3", "COMPUTER 4", "COMPUTER 5"};
    if (line == 1) {
        return choosingOpponent ? "BACK" : nullptr;
    }
    if (choosingOpponent) {
        return opponents[opponentChoice];
    }
    switch (mode) {
        case TimeAttackMode:
            return "TIME ATTACK";
        case VersusMode:
            return "VERSUS";
        case PuzzlesMode:
            return "PUZZLES";
        case StatisticsMode:
            return "STATISTICS";
        case LessonMode:
            return "HOW TO PLAY";
        default:
            return nullptr;
    }
}

// Left of the chosen line's lettering.
float TitleNode::markerX() const {
    const char* text = lineText(cursor);
    if (!text) {
        return cursor == 0 ? StartMarkerX : ExitMarkerX;
    }
    return -0.5f * largeLetters->width(text) - MarkerGap;
}

// Two small arrowheads either side of the first line: Left and Right turn it.
void TitleNode::drawArrows() {
    const GLboolean textured = glIsEnabled(GL_TEXTURE_2D);
    glDisable(GL_TEXTURE_2D);
    glColor4f(1.0f, 1.0f, 1.0f, cursor == 0 ? 0.9f : 0.4f);
    glBegin(GL_TRIANGLES);
    for (float side : {-1.0f, 1.0f}) {
        const float tip = side * (ArrowX + ArrowHalf);
        const float back = side * (ArrowX - ArrowHalf);
        glVertex2f(tip, StartY);
        glVertex2f(back, StartY + ArrowHalf);
        glVertex2f(back, StartY - ArrowHalf);
    }
    glEnd();
    if (textured) {
        glEnable(GL_TEXTURE_2D);
    }
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// The matches against each level of the computer, won and lost, for the
// table's last line: "VS CPU 1: 2-1  3: 0-4", only the levels played.
void TitleNode::readVersusTally() {
    versusText[0] = 0;
    if (!versus || !versus->results) {
        return;
    }
    const VersusTally& tally = versus->results->tally();
    int used = std::snprintf(versusText, sizeof versusText, "VS CPU");
    int any = 0;
    for (int level = 1; level <= VersusTally::Levels; ++level) {
        if (!tally.wins[level] && !tally.losses[level]) {
            continue;
        }
        const int room = static_cast<int>(sizeof versusText) - used;
        const int wrote = std::snprintf(versusText + used, static_cast<size_t>(room), "  %d: %d-%d",
                                        level, tally.wins[level], tally.losses[level]);
        if (wrote < 0 || wrote >= room) {
            break;
        }
        used += wrote;
        any = 1;
    }
    if (!any) {
        versusText[0] = 0;
    }
}

void TitleNode::drawTable() {
    const int kind = static_cast<int>(tableKind());
    largeLetters->draw(tableHeading(), 0.0f, HeadingY, TextAlign::Centre);
    if (versusText[0]) {
        smallLetters->draw(versusText, 0.0f, VersusTallyY, TextAlign::Centre);
    }
    for (int i = 0; i < rows[kind]; ++i) {
        const float y = FirstRowY - RowPitch * static_cast<float>(i);
        const char(&cell)[4][16] = cells[kind][i];
        smallLetters->draw(cell[0], RankRight, y, TextAlign::Right);
        smallLetters->draw(cell[1], ScoreRight, y, TextAlign::Right);
        smallLetters->draw(cell[2], ChainLeft, y, TextAlign::Left);
        smallLetters->draw(cell[3], DateRight, y, TextAlign::Right);
    }
}

// --- the demo ---

void TitleNode::readBestGame() {
    stopDemo();
    for (int kind = 0; kind < GameKindCount; ++kind) {
        hasBestReplay[kind] =
            scores && scores->bestGame(&bestReplay[kind], static_cast<GameKind>(kind));
    }
}

int TitleNode::hasDemo() const {
    return hasBestReplay[0] || hasBestReplay[1];
}

// The demos take the kinds with a best game in turn.
void TitleNode::startDemo() {
    int kind = 0;
    for (int tried = 0; tried < GameKindCount; ++tried) {
        kind = (demosStarted + tried) % GameKindCount;
        if (hasBestReplay[kind]) {
            break;
        }
    }
    ++demosStarted;
    demoPlayed = static_cast<GameKind>(kind);
    if (!demo) {
        demo.reset(new GameNode());
        demo->silent = 1;
        demo->showGuide = 0;  // the title shows the game as played, without help
        demoScene.reset(new Scene("Demo"));
        demoScene->addNode(demo.get(), 0);
    }
    demo->setPlayback(&bestReplay[kind]);
    demoScene->owner = owner;
    demoScene->enterNodes();
    demoRunning = 1;
    demoClock = 0.0f;
}

void TitleNode::stopDemo() {
    if (!demoRunning) {
        return;
    }
    demoScene->owner = owner;
    demoScene->leaveNodes();
    demoRunning = 0;
    idleTime = 0.0f;
}

// The key that ends the demo only brings the menu back: a confirm or F1
// held then acts once let go and pressed again.
void TitleNode::updateDemo(float dt) {
    if (anyInputHeld()) {
        stopDemo();
        confirmLatch = 1;
        cardLatch = 1;
        return;
    }
    demoClock += dt;
    demoScene->owner = owner;
    demoScene->updateNodes(dt);
    if (demo->playbackDone()) {
        stopDemo();
    }
}

void TitleNode::drawDemo(float dt) {
    demoScene->owner = owner;
    demoScene->drawNodes(dt);
    if (std::fmod(demoClock, DemoLabelCycle) < DemoLabelOn) {
        glEnable(GL_BLEND);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        largeLetters->draw("DEMO", DemoLabelX, DemoLabelY, TextAlign::Centre);
        glDisable(GL_BLEND);
    }
}
