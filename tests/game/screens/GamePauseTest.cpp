#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/KeyCode.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameNode_internal.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/GameData.h"
#include "tests/support/TempDir.h"
#include "tests/support/TinyModule.h"

namespace {

constexpr float Frame = 1.0f / 64.0f;
constexpr float LongStall = 5.0f;  // a frame that spent seconds paused
// Player 1's controller's Start: pauses in play, confirms after game over.
const ScriptedKeys::Input Start(ControllerButton::Start);

// Everything that moves with time or input, printed one field a line so a
// failed comparison shows what differs.
std::string stateOf(const GameNode& node) {
    std::ostringstream out;
    out.precision(9);
    out << "pair " << node.rules.currentLeft << node.rules.currentRight << " next "
        << node.rules.nextLeft << node.rules.nextRight << " at " << node.rules.pieceColumn << ","
        << node.rules.pieceRow << "\n"
        << "busy " << node.rules.busy << " gameOver " << node.rules.gameOver << "\n"
        << "boardStepTimer " << node.rules.boardStepTimer << "\n"
        << "fallTimer " << node.rules.fallTimer << " fallInterval " << node.rules.fallInterval
        << "\n"
        << "latches " << node.rules.swapLatch << node.confirmLatch << node.rules.moveLatch
        << " repeatTimer " << node.rules.repeatTimer << "\n"
        << "clock " << node.clock << "\n"
        << "score " << node.rules.score << " wave " << node.scoreCounter.wave() << " scale "
        << node.scoreScale << " velocity " << node.scoreScaleVelocity << "\n";
    out << "smoke";
    for (int i = 0; i < node.smoke.size(); ++i) {
        out << " (" << node.smoke[i].x << "," << node.smoke[i].y << "," << node.smoke[i].life
            << ")";
    }
    out << "\nflying";
    for (int i = 0; i < node.flyingBalls.size(); ++i) {
        out << " (" << node.flyingBalls[i].x << "," << node.flyingBalls[i].y << ")";
    }
    out << "\n";
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            out << node.rules.board.cell(column, row) << " ";
        }
        out << "\n";
    }
    return out.str();
}

// A play screen with scripted keys and real music: the play and game-over
// modules are tiny songs in a data folder of their own, played through SDL's
// dummy audio driver, so the mixer's own state tells whether the music runs.
class GamePauseTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::filesystem::create_directories(data.file("data/sounds"));
        TinyModule song;
        data.write("data/sounds/bgm.xm", song.xm());
        data.write("data/sounds/gameover.xm", song.xm());
        useDataUnder(data.path());
        node = newGame(1234);
    }
    void TearDown() override {
        for (GameNode* game : games) {
            game->leave();
            game->release();
        }
    }

    GameNode* newGame(unsigned seed) {
        std::srand(seed);
        GameNode* game = new GameNode();
        game->owner = &keys;
        game->enter();
        games.push_back(game);
        return game;
    }

    // A frame as the scene runs it: the update, then the drawing (the score's
    // wave advances as it is drawn).
    void frames(GameNode* game, int n, float dt = Frame) {
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(game->update(dt), 1);
            ASSERT_EQ(game->draw(dt), 1);
        }
    }
    void frames(int n, float dt = Frame) { frames(node, n, dt); }
    void tap(ScriptedKeys::Input code) {
        keys.press(code);
        frames(1);
        keys.releaseKey(code);
        frames(1);
    }

    // Fills the well up to the pairs' cells and lets the board find the game
    // over.
    void endTheGame(GameNode* game) {
        for (int column = 0; column <= 12; column += 2) {
            for (int row = 0; row <= 10; ++row) {
                game->rules.board.placeBall(column, row, row % 2 ? 1 : 2, 0);
            }
        }
        game->rules.busy = 1;
        for (int i = 0; i < 2000 && game->rules.busy; ++i) {
            frames(game, 1, 0.05f);
        }
        ASSERT_EQ(game->rules.gameOver, 1);
    }

    static bool musicPaused() { return Mix_PausedMusic() == 1; }

    GLTestContext gl;
    TempDir data;
    ScriptedKeys keys;
    std::vector<GameNode*> games;
    GameNode* node = nullptr;
};

}  // namespace

TEST_F(GamePauseTest, EachPauseKeyTogglesOncePerPressAndPausesTheMusic) {
    for (ScriptedKeys::Input key :
         {ScriptedKeys::Input(KeyP), ScriptedKeys::Input(KeyPause), Start}) {
        node->enter();
        keys.releaseAll();
        frames(1);
        ASSERT_EQ(Mix_PlayingMusic(), 1) << "the play music runs";
        ASSERT_FALSE(musicPaused());

        keys.press(key);
        frames(40);
        EXPECT_EQ(node->paused, 1) << "key " << key << ": held, it toggles once";
        EXPECT_TRUE(musicPaused()) << key;
        keys.releaseAll();
        frames(3);
        EXPECT_EQ(node->paused, 1) << key;

        keys.press(key);
        frames(40);
        EXPECT_EQ(node->paused, 0) << "key " << key << ": the next press resumes";
        EXPECT_FALSE(musicPaused()) << key;
    }
}

// Two games from one seed take the same frames and the same keys; one of them
// is paused for long stalls on the way. Time spent paused must reach no timer,
// so the two end the same: the frame that resumes is an ordinary frame.
TEST_F(GamePauseTest, APauseOfAnyLengthChangesNothingInTheGame) {
    struct Case {
        const char* what;
        std::function<void(GameNode*)> setUp;
        std::set<int> held;  // through the whole run
    };
    const Case cases[] = {
        {"a falling pair with Left held and repeating", [](GameNode*) {}, {KeyLeft}},
        {"a match settling with smoke, flying balls and the score's wave",
         [](GameNode* game) {
             game->rules.board.placeBall(0, 10, 2, 0);
             game->rules.board.placeBall(2, 10, 2, 0);
             game->rules.board.placeBall(1, 9, 2, 0);
             game->rules.busy = 1;
         },
         {}},
        {"the collapse after game over", [this](GameNode* game) { endTheGame(game); }, {}},
    };
    const int before = 23, after = 12;  // the effects still live at the end
    for (const Case& c : cases) {
        keys.releaseAll();
        GameNode* steady = newGame(77);
        c.setUp(steady);
        keys.held = c.held;
        frames(steady, before + 1 + after);
        std::string expected = stateOf(*steady);

        keys.releaseAll();
        GameNode* paused = newGame(77);
        c.setUp(paused);
        keys.held = c.held;
        frames(paused, before);
        keys.press(KeyP);
        frames(paused, 1);
        ASSERT_EQ(paused->paused, 1) << c.what;
        frames(paused, 5, LongStall);
        keys.releaseKey(KeyP);
        frames(paused, 5, LongStall);
        keys.press(KeyP);
        frames(paused, 1);  // resumes, and is an ordinary frame
        ASSERT_EQ(paused->paused, 0) << c.what;
        keys.releaseKey(KeyP);
        frames(paused, after);
        EXPECT_EQ(stateOf(*paused), expected) << c.what;
    }
}

TEST_F(GamePauseTest, TheBackdropStandsStillWhilePaused) {
    BackdropNode* backdrop = new BackdropNode();
    node->backdrop = backdrop;
    node->enter();
    keys.releaseAll();
    ASSERT_EQ(backdrop->active, 0) << "the play screen moves it, not its scene";
    auto frame = [&](float dt) {
        backdrop->updateInactive(dt);  // as the scene walks it
        node->update(dt);
    };
    frame(Frame);
    tap(KeyP);
    ASSERT_EQ(node->paused, 1);
    const float x = backdrop->offsetX, y = backdrop->offsetY, angle = backdrop->angle;
    frame(LongStall);
    frame(LongStall);
    EXPECT_EQ(backdrop->offsetX, x);
    EXPECT_EQ(backdrop->offsetY, y);
    EXPECT_EQ(backdrop->angle, angle);
    tap(KeyP);
    ASSERT_EQ(node->paused, 0);
    frame(1.0f);
    const float dx = backdrop->offsetX - x, dy = backdrop->offsetY - y;
    EXPECT_GT(dx * dx + dy * dy, 1.0f) << "it drifts again";
    node->backdrop = nullptr;
    backdrop->release();
}

TEST_F(GamePauseTest, LosingTheFocusPausesAndOnlyAPauseKeyResumes) {
    struct Step {
        const char* what;
        int focus;
        std::vector<ScriptedKeys::Input> held;
        int paused;
    };
    const Step steps[] = {
        {"playing", 1, {}, 0},
        {"the window loses the focus", 0, {}, 1},
        {"still away", 0, {}, 1},
        {"the focus comes back", 1, {}, 1},
        {"moves wait", 1, {KeyLeft}, 1},
        {"", 1, {}, 1},
        {"a swap waits", 1, {KeySpace}, 1},
        {"", 1, {}, 1},
        {"P resumes", 1, {KeyP}, 0},
        {"", 1, {}, 0},
        {"F1 shows the card and pauses", 1, {KeyF1}, 1},
        {"", 1, {}, 1},
        {"the focus goes while the card shows", 0, {}, 1},
        {"", 1, {}, 1},
        {"closing the card leaves the focus pause", 1, {KeyF1}, 1},
        {"", 1, {}, 1},
        {"Start resumes", 1, {Start}, 0},
    };
    const int column = node->rules.pieceColumn,
              colours = node->rules.currentLeft * 10 + node->rules.currentRight;
    for (const Step& step : steps) {
        keys.focus = step.focus;
        keys.holdOnly(step.held);
        frames(1);
        EXPECT_EQ(node->paused, step.paused) << step.what;
        EXPECT_EQ(musicPaused(), step.paused == 1) << step.what;
    }
    EXPECT_EQ(node->rules.pieceColumn, column) << "no move reached the pair while paused";
    EXPECT_EQ(node->rules.currentLeft * 10 + node->rules.currentRight, colours);
    EXPECT_EQ(node->cardShown, 0);
}

TEST_F(GamePauseTest, TheKeyCardPausesAndClosingItResumesOnlyItsOwnPause) {
    struct Step {
        ScriptedKeys::Input key;  // pressed for a frame, then let go for a frame; 0 nothing
        int cardShown;
        int paused;
    };
    struct Case {
        const char* what;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"F1 opens and closes", {{KeyF1, 1, 1}, {0, 1, 1}, {KeyF1, 0, 0}}},
        {"paused first, the game stays paused",
         {{KeyP, 0, 1}, {KeyF1, 1, 1}, {KeyF1, 0, 1}, {KeyPause, 0, 0}}},
        {"a pause key over the card resumes and closes it",
         {{KeyF1, 1, 1}, {KeyP, 0, 0}, {KeyF1, 1, 1}, {Start, 0, 0}}},
    };
    for (const Case& c : cases) {
        node->enter();
        keys.releaseAll();
        frames(1);
        for (const Step& step : c.steps) {
            if (step.key.key || step.key.button != ControllerButton::Count) {
                tap(step.key);
            } else {
                frames(30);
            }
            EXPECT_EQ(node->cardShown, step.cardShown) << c.what << ", key " << step.key;
            EXPECT_EQ(node->paused, step.paused) << c.what << ", key " << step.key;
        }
    }
}

TEST_F(GamePauseTest, AControllersBSwapsInPlayButNeverLeavesGameOver) {
    node->rules.currentLeft = 0;
    node->rules.currentRight = 3;
    keys.pressButton(ControllerButton::B);
    frames(30);
    EXPECT_EQ(node->rules.currentLeft, 3) << "B swaps once per press";
    EXPECT_EQ(node->rules.currentRight, 0);
    keys.releaseAll();
    frames(1);

    endTheGame(node);
    keys.releaseAll();
    frames(2);
    keys.pressButton(ControllerButton::B);
    frames(100);
    EXPECT_TRUE(keys.switches.empty()) << "B is no confirm key";
    EXPECT_EQ(node->paused, 0);
}

TEST_F(GamePauseTest, ReturnKeypadEnterAndStartLeaveGameOverOnceNoLongerHeld) {
    for (ScriptedKeys::Input key :
         {ScriptedKeys::Input(KeyEnter), ScriptedKeys::Input(KeyPadEnter), Start,
          ScriptedKeys::Input(KeySpace), ScriptedKeys::Input(KeyPad5)}) {
        keys.switches.clear();
        keys.releaseAll();
        node->enter();
        keys.press(key);  // held as the game ends
        endTheGame(node);
        frames(30);
        EXPECT_TRUE(keys.switches.empty()) << key << " must be let go first";
        EXPECT_EQ(node->paused, 0) << key << " does not pause after game over";
        keys.releaseAll();
        frames(1);
        keys.press(key);
        frames(1);
        ASSERT_EQ(keys.switches.size(), 1u) << key;
        EXPECT_EQ(keys.switches[0], "Title");
    }
}

TEST_F(GamePauseTest, AfterGameOverPKeepsTheCollapseStillAndStartResumesWithoutLeaving) {
    endTheGame(node);
    keys.releaseAll();
    frames(1);
    tap(KeyP);
    ASSERT_EQ(node->paused, 1);
    EXPECT_TRUE(musicPaused()) << "the game-over music waits too";
    std::string still = stateOf(*node);
    keys.press(KeyEnter);
    frames(50, LongStall);
    EXPECT_EQ(stateOf(*node), still);
    EXPECT_TRUE(keys.switches.empty()) << "no confirm while paused";
    keys.releaseAll();
    keys.pressButton(ControllerButton::Start);
    frames(10);
    EXPECT_EQ(node->paused, 0);
    EXPECT_TRUE(keys.switches.empty()) << "the Start that resumed does not also leave";
    keys.releaseAll();
    frames(1);
    tap(Start);
    ASSERT_EQ(keys.switches.size(), 1u);
    EXPECT_EQ(keys.switches[0], "Title");
}

// What the play screen tells the frame loop: a live game paused, with or
// without the key card and after game over too, stands still until a key;
// running it changes every frame. A game played back takes a recorded frame
// every frame, paused or not, so it never stands still.
TEST_F(GamePauseTest, APausedLiveGameStandsStillAndAPlayedBackOneNever) {
    const float still = Node::Still;
    struct Step {
        const char* what;
        ScriptedKeys::Input key;  // tapped; 0 for none
        float untilChange;
    };
    const Step steps[] = {
        {"running", 0, 0.0f},
        {"P pauses", KeyP, still},
        {"F1 adds the card", KeyF1, still},
        {"F1 closes it", KeyF1, still},
        {"P resumes", KeyP, 0.0f},
        {"F1 pauses with the card", KeyF1, still},
        {"Start resumes", Start, 0.0f},
    };
    keys.releaseAll();
    frames(1);
    for (const Step& step : steps) {
        if (step.key.key || step.key.button != ControllerButton::Count) {
            tap(step.key);
        }
        EXPECT_EQ(node->secondsUntilChange(), step.untilChange) << step.what;
    }
    endTheGame(node);
    keys.releaseAll();
    frames(1);
    EXPECT_EQ(node->secondsUntilChange(), 0.0f) << "the heap blows away by itself";
    tap(KeyP);
    EXPECT_EQ(node->secondsUntilChange(), still) << "paused after game over";

    // The same kind of game played back: paused in the middle, it still
    // takes a frame every frame until its frames are used.
    GameNode* live = newGame(5);
    keys.releaseAll();
    frames(live, 10);
    keys.press(KeyP);
    frames(live, 1);
    keys.releaseAll();
    frames(live, 20);
    ASSERT_EQ(live->paused, 1);
    live->finishRecording();
    const Replay recorded = live->recording();
    GameNode* played = newGame(5);
    played->setPlayback(&recorded);
    played->enter();
    int pausedFrames = 0;
    while (!played->playbackDone()) {
        frames(played, 1);
        pausedFrames += played->paused;
        EXPECT_EQ(played->secondsUntilChange(), 0.0f) << "paused " << played->paused;
    }
    EXPECT_EQ(pausedFrames, 21) << "the recording's pause was played back";
}
