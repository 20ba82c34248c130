#pragma once

#include "core/ActionSet.h"
#include "core/Node.h"
#include "core/RefCounted.h"
#include "game/records/Replay.h"
#include "game/records/ScoreTable.h"
#include "game/screens/CardPages_internal.h"
#include "game/screens/RulesPage_internal.h"

class GameNode;
class Lettering;
class Player;
class Scene;
class ScoreBook;
class Sprite;
class VersusNode;

// The title screen: the title picture, a two-line menu with a marker at the
// chosen line, a line of keys, and the title music. The first line is the
// way to play, which Left and Right turn: GAME START switches to the "Game"
// scene for an endless game, TIME ATTACK to the same scene for a game against
// the clock, VERSUS asks for the opponent on the same line (the computer at
// level 1 to 5, or two players; the second line then goes BACK) and switches
// to the "Versus" scene, PUZZLES switches to the "PuzzleSelect" scene, HOW
// TO PLAY to the "Lesson" scene, STATISTICS to the "Statistics" scene. The
// second line, EXIT, ends the program. F1 shows
// the card of every key, which Left and Right turn to the rules page and
// back; while it shows nothing is confirmed and the first line stays.
//
// With games in the table, a line under the title shows the best score, and
// after IdleBeforeTable seconds without a key or button a table of best games
// takes the place of the title and the menu every other TableTurn seconds:
// the endless games' and the time-attack games' in turn, each under its
// heading (only those with games). The menu's actions act as always while
// it shows; any key or button brings the menu back. The menu answers player
// 1's actions. The demo plays the best endless game and the best time-attack
// game in turn, of those there are.
class TitleNode : public Node {
public:
    TitleNode();
    ~TitleNode() override;

    // Starts the title music; the cursor goes to the start item and a confirm
    // key still held from the last screen must be released first. Reads the
    // table of best games and the best game's recording again.
    int enter() override;
    // Stops the music.
    int leave() override;
    // Menu input and the key card; 0 when exit is confirmed.
    int update(float dt) override;
    int updateInactive(float) override { return 1; }
    int draw(float dt) override;

    int confirmLatch = 0;
    int cursor = 0;  // 0 the first line, 1 the exit item
    // The first line's way to play, in the order Right turns them; asking
    // for the opponent, its choice. A way whose screen is missing is passed
    // over.
    static constexpr int StartMode = 0;
    static constexpr int TimeAttackMode = 1;
    static constexpr int VersusMode = 2;
    static constexpr int PuzzlesMode = 3;
    static constexpr int LessonMode = 4;
    static constexpr int StatisticsMode = 5;
    static constexpr int Modes = 6;
    int mode = StartMode;
    int choosingOpponent = 0;
    int opponentChoice = 3;  // the computer's level, or VersusNode::TwoPlayers
    float blinkPhase = 0.0f;
    int cardShown = 0;
    int cardLatch = 0;
    CardPages cardPages;  // the card's page: the keys, or the rules (Left and Right turn it)

    static constexpr float IdleBeforeTable = 10.0f;
    static constexpr float TableTurn = 5.0f;
    // Where the best games come from; not owned, null shows none.
    ScoreBook* scores = nullptr;
    // The screen a match is played on; not owned, null offers no match.
    VersusNode* versus = nullptr;
    // 1 when the "PuzzleSelect" scene is there to switch to.
    int puzzlesOffered = 0;
    // 1 when the "Statistics" scene is there to switch to.
    int statisticsOffered = 0;
    // 1 when the "Lesson" scene is there to switch to.
    int lessonOffered = 0;
    // The play screen, told which game to play before the switch to "Game";
    // not owned, null tells it nothing.
    GameNode* play = nullptr;
    // Seconds since a key or controller button was last held.
    float idleTime = 0.0f;
    // 1 while the table of best games shows in place of the title and menu.
    int tableShown() const;
    // The kind of game whose table shows, or would show now.
    GameKind tableKind() const;
    // The heading of that table: "BEST SCORES" or "TIME ATTACK".
    const char* tableHeading() const;

    static constexpr float DemoAfterIdle = 20.0f;
    // 1 while the best game plays back in place of the title and menu.
    int demoShown() const { return demoRunning; }
    // The game playing the demo; null before the first demo.
    GameNode* demoGame() const { return demo.get(); }
    // The kind of game the last demo played.
    GameKind demoKind() const { return demoPlayed; }

private:
    void turnFirstLine(ActionSet held);
    int modeOffered(int way) const;
    int choose();
    void readTable();
    void readVersusTally();
    void drawMenu();
    void drawArrows();
    const char* lineText(int line) const;
    float markerX() const;
    void drawTable();
    void readBestGame();
    int hasDemo() const;
    void startDemo();
    void stopDemo();
    void updateDemo(float dt);
    void drawDemo(float dt);

    Ref<Sprite> titleSprite;
    Ref<Sprite> startSprite;
    Ref<Sprite> exitSprite;
    Ref<Sprite> markerSprite;
    Ref<Sprite> keysSprite;
    Ref<Sprite> keyCardSprite;
    RulesPage rulesPage;
    Ref<Player> music;
    Ref<Lettering> smallLetters;
    Ref<Lettering> largeLetters;
    // The table's lines as read on entering, so drawing builds no strings:
    // rank, score, longest chain and date of each game kept.
    static constexpr int Rows = 10;
    int rows[GameKindCount] = {};
    char bestText[24] = {};
    char cells[GameKindCount][Rows][4][16] = {};
    // The best game as read on entering, and the silent game that plays it
    // in a scene of its own, walked by this node with this node's owner;
    // made at the first demo and kept for the next.
    Replay bestReplay[GameKindCount];
    int hasBestReplay[GameKindCount] = {};
    int demosStarted = 0;
    GameKind demoPlayed = GameKind::Endless;
    Ref<Scene> demoScene;
    Ref<GameNode> demo;
    int demoRunning = 0;
    float demoClock = 0.0f;  // seconds since the demo started, for its label's blink
    int sideLatch = 1;

public:
    // The table's line of matches against the computer; empty with none.
    const char* versusLine() const { return versusText; }

private:
    char versusText[64] = {};
};
