// The statistics in the real screens with real OpenGL and a real file: the
// title's way to them, a scripted game counted into the file and shown, back
// to the title, and a played-back game counting nothing.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "app/ApplicationBase.h"
#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "app/Scene.h"
#include "core/FileLayer.h"
#include "core/KeyCode.h"
#include "game/records/PuzzleStore.h"
#include "game/records/Statistics.h"
#include "game/records/StatisticsStore.h"
#include "game/records/VersusResults.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/GameScreens.h"
#include "game/screens/StatisticsNode_internal.h"
#include "game/screens/TitleNode_internal.h"
#include "graphics/Lettering.h"
#include "tests/game/ScriptedGame.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/GameData.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float Frame = 1.0f / 64.0f;

// The real scene table and switches, its keys held as the test says.
class KeyedApplication : public ApplicationBase {
public:
    int isKeyDown(int code) override { return held.count(code) ? 1 : 0; }
    int hasFocus() override { return 1; }
    std::set<int> held;
};

class StatisticsScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        useCommittedData();
        setupGLState();
        path = dir.file("statistics");
    }
    void frame() {
        ASSERT_EQ(1, app->updateFrame(Frame));
        app->drawFrame(Frame);
    }
    // A press of a key, let go the next frame.
    void tap(int key) {
        app->held.insert(key);
        frame();
        app->held.erase(key);
        frame();
    }
    std::string current() const {
        Scene* scene = app->getCurrentScene();
        return scene ? scene->getName() : "";
    }
    // The value the statistics screen shows beside a row's name.
    static std::string shown(const StatisticsNode* node, const char* name) {
        for (int row = 0; row < StatisticsNode::Rows; ++row) {
            if (std::string(node->rowName(row)) == name) {
                return node->rowValue(row);
            }
        }
        return "no row " + std::string(name);
    }
    Statistics saved() const {
        Statistics read;
        EXPECT_EQ(1, parseStatistics(contents(path), &read)) << contents(path);
        return read;
    }

    GLTestContext gl;
    TempDir dir;
    std::string path;
    Ref<KeyedApplication> app{new KeyedApplication()};
};

}  // namespace

// Left from GAME START goes round to STATISTICS, the last way to play;
// confirming opens the figures, Backspace and Escape come back to the title.
// A game played to its end through the real keys goes into the file and
// onto the screen.
TEST_F(StatisticsScreensTest, AScriptedGameIsCountedIntoTheFileAndShown) {
    StatisticsStore statistics(path, FileLayer::system());
    statistics.load();
    VersusStore versus("", FileLayer::system());
    versus.recordMatch(3, 1);
    versus.recordMatch(5, 0);
    versus.recordMatch(5, 0);
    PuzzleStore puzzles("", FileLayer::system());
    puzzles.recordSolve("1-01", 1);
    ScreenProfile profile;
    profile.statistics = &statistics;
    profile.versusResults = &versus;
    profile.puzzleProgress = &puzzles;
    profile.puzzleFolder = TRIMARBLE_SOURCE_DIR "/data/puzzles";
    // A seed whose scripted game below clears balls.
    std::srand(25);
    GameScreens screens(profile);
    ASSERT_EQ(1, screens.build());
    ASSERT_EQ(1, screens.addTo(*app));
    ASSERT_NE(nullptr, screens.statisticsScene());
    EXPECT_EQ(1, screens.statisticsScene()->quitGoesBack);
    TitleNode* title = screens.titleNode();
    StatisticsNode* figures = screens.statisticsNode();
    frame();

    tap(KeyLeft);
    ASSERT_EQ(TitleNode::StatisticsMode, title->mode) << "round from GAME START to the last";
    tap(KeyLeft);
    EXPECT_EQ(TitleNode::LessonMode, title->mode) << "HOW TO PLAY before it";
    tap(KeyRight);
    ASSERT_EQ(TitleNode::StatisticsMode, title->mode);
    tap(KeySpace);
    ASSERT_EQ("Statistics", current());
    EXPECT_EQ("0", shown(figures, "ENDLESS GAMES"));
    EXPECT_EQ("0:00", shown(figures, "TIME PLAYED"));
    EXPECT_EQ("1", shown(figures, "PUZZLES SOLVED")) << "from the puzzles' own book";
    EXPECT_EQ("1-2", shown(figures, "VS CPU WON-LOST")) << "from the versus tally";
    tap(KeySpace);
    EXPECT_EQ("Statistics", current()) << "only back leaves";
    tap(KeyBackspace);
    ASSERT_EQ("Title", current());

    tap(KeyRight);
    ASSERT_EQ(TitleNode::StartMode, title->mode) << "round again after STATISTICS";
    tap(KeySpace);
    ASSERT_EQ("Game", current());
    GameNode* game = screens.gameNode();
    // Down held, the pair slid left and right in turns, until the well fills.
    int frames = 0;
    for (; frames < 60000 && !game->rules.gameOver; ++frames) {
        app->held = {KeyDown};
        const int turn = frames / 45 % 4;
        if (turn == 1) {
            app->held.insert(KeyLeft);
        } else if (turn == 3) {
            app->held.insert(KeyRight);
        }
        ASSERT_EQ(1, app->updateFrame(Frame));
    }
    app->held.clear();
    ASSERT_EQ(1, game->rules.gameOver);
    // The game's own clock as it ended: the collapse after is not play.
    const long long seconds = std::lround(game->clock);
    ASSERT_GT(seconds, 1);
    Statistics file = saved();
    EXPECT_EQ(1, file.endlessGames);
    EXPECT_EQ(0, file.timeAttackGames);
    EXPECT_EQ(seconds, file.secondsPlayed);
    EXPECT_EQ(seconds, file.longestGame);
    EXPECT_EQ(game->rules.longestChain, file.bestChain);
    EXPECT_GT(file.ballsCleared, 0) << "the scripted game clears some balls";

    for (int i = 0; i < 2000 && current() != "Title"; ++i) {
        tap(KeySpace);
    }
    ASSERT_EQ("Title", current());
    EXPECT_EQ(1, saved().endlessGames) << "leaving after the end counts no second game";
    tap(KeyLeft);
    ASSERT_EQ(TitleNode::StatisticsMode, title->mode);
    tap(KeySpace);
    ASSERT_EQ("Statistics", current());
    EXPECT_EQ("1", shown(figures, "ENDLESS GAMES"));
    EXPECT_EQ(std::to_string(file.ballsCleared), shown(figures, "BALLS CLEARED"));
    EXPECT_EQ(std::to_string(file.bestChain), shown(figures, "BEST CHAIN"));
    char time[48];
    std::snprintf(time, sizeof time, "%lld:%02lld", seconds / 60, seconds % 60);
    EXPECT_EQ(time, shown(figures, "TIME PLAYED"));
    EXPECT_EQ(time, shown(figures, "LONGEST GAME"));

    // Escape is this scene's way back, not the program's end.
    tap(KeyEscape);
    EXPECT_EQ("Title", current());
    app.reset();
}

// The title's demo and --replay play recordings back: however far they run,
// nothing is counted.
TEST_F(StatisticsScreensTest, APlayedBackGameCountsNothing) {
    int ended = 0;
    const Replay recording = playScriptedGame(11, Frame, 60000, &ended);
    ASSERT_EQ(1, ended);
    StatisticsStore statistics(path, FileLayer::system());
    ScriptedKeys keys;
    Ref<GameNode> game(new GameNode());
    game->silent = 1;
    game->owner = &keys;
    game->statistics = &statistics;
    game->setPlayback(&recording);
    game->enter();
    for (int i = 0; i < 100000 && !game->playbackDone(); ++i) {
        game->update(Frame);
    }
    ASSERT_EQ(1, game->playbackDone());
    EXPECT_EQ(1, game->rules.gameOver) << "the recording was played to its end";
    game->leave();
    EXPECT_TRUE(namesIn(dir.path()).empty()) << contents(path);
    EXPECT_TRUE(statistics.statistics() == Statistics());

    // The same node playing live counts its game as it is left.
    game->setPlayback(nullptr);
    game->enter();
    keys.press(KeyDown);
    for (int i = 0; i < 600 && game->rules.pairsDropped == 0; ++i) {
        game->update(Frame);
    }
    game->leave();
    EXPECT_EQ(1, saved().endlessGames);
}

// Drawn at scale 1 on black, each row shows its name at the left and its
// value at the right, inside the view; a new count changes the pixels of its
// own value and nothing else; the longest values the file can hold still
// leave a gap between name and value.
TEST_F(StatisticsScreensTest, EachFigureIsDrawnInItsRowInsideTheView) {
    StatisticsStore statistics("", FileLayer::system());
    ScriptedKeys keys;
    Ref<StatisticsNode> node(new StatisticsNode());
    node->owner = &keys;
    node->statistics = &statistics;
    Ref<OrthoCamera> camera(new OrthoCamera());
    camera->viewportSize.set(288, 416);
    auto draw = [&] {
        node->enter();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera->update(0.0f);
        camera->draw(0.0f);
        node->draw(0.0f);
    };
    // The pixels of a row's band from x0 to x1 (window pixels, left to right).
    auto band = [&](int row, int x0, int x1) {
        const int y = 208 + static_cast<int>(StatisticsNode::FirstRowY -
                                             StatisticsNode::RowPitch * static_cast<float>(row));
        std::vector<uint32_t> pixels;
        for (int py = y - 8; py <= y + 8; ++py) {
            for (int px = x0; px < x1; ++px) {
                pixels.push_back(gl.pixel(px, py) >> 8);
            }
        }
        return pixels;
    };
    auto ink = [](const std::vector<uint32_t>& pixels) {
        int lit = 0;
        for (uint32_t pixel : pixels) {
            lit += pixel != 0;
        }
        return lit;
    };
    constexpr int Middle = 144;
    const int nameLeft = Middle + static_cast<int>(StatisticsNode::NameLeft);
    const int valueRight = Middle + static_cast<int>(StatisticsNode::ValueRight);

    draw();
    std::vector<std::vector<uint32_t>> before;
    for (int row = 0; row < StatisticsNode::Rows; ++row) {
        EXPECT_GT(ink(band(row, nameLeft, nameLeft + 40)), 0) << node->rowName(row);
        EXPECT_GT(ink(band(row, valueRight - 12, valueRight + 4)), 0) << node->rowName(row);
        EXPECT_EQ(0, ink(band(row, 0, nameLeft - 4))) << node->rowName(row) << " inside the view";
        EXPECT_EQ(0, ink(band(row, valueRight + 4, 288))) << node->rowName(row);
        before.push_back(band(row, 0, 288));
    }
    const std::vector<uint32_t> nameBefore = band(0, 0, Middle);

    Statistics game;
    game.endlessGames = 4096;
    statistics.recordGame(game);
    draw();
    EXPECT_EQ("4096", std::string(node->rowValue(0)));
    EXPECT_NE(before[0], band(0, 0, 288)) << "the new count is drawn";
    EXPECT_EQ(nameBefore, band(0, 0, Middle)) << "its name stays as it was";
    for (int row = 1; row < StatisticsNode::Rows; ++row) {
        EXPECT_EQ(before[row], band(row, 0, 288)) << node->rowName(row) << " unchanged";
    }

    Statistics most;
    most.endlessGames = most.timeAttackGames = most.versusMatches = most.puzzlesAttempted =
        most.secondsPlayed = most.ballsCleared = most.bestChain = most.longestGame =
            Statistics::MaxCount;
    statistics.recordGame(most);
    node->enter();
    Ref<Lettering> letters(new Lettering(LetteringFont::Small));
    ASSERT_EQ(1, letters->isReady());
    const float room = StatisticsNode::ValueRight - StatisticsNode::NameLeft;
    for (int row = 0; row < StatisticsNode::Rows; ++row) {
        EXPECT_LT(letters->width(node->rowName(row)) + letters->width(node->rowValue(row)) + 8.0f,
                  room)
            << node->rowName(row) << " " << node->rowValue(row);
    }
}
