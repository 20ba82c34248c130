// The play screen's lettering and its record of the game: "CHAIN ×N" over
// the well, the final score, rank and "NEW BEST" after game over, and the
// one record of each game in the table of best games.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <ctime>
#include <vector>

#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "core/KeyCode.h"
#include "game/screens/GameNode_internal.h"
#include "graphics/Lettering.h"
#include "tests/game/BoardPicture.h"
#include "tests/game/MemoryScoreBook.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/game/TestPictures.h"
#include "tests/support/GLTestContext.h"

namespace {

constexpr float Frame = 1.0f / 64.0f;

// A red triangle that clears, letting a blue ball down to complete a blue
// group: a chain of two.
const Picture ChainOfTwo = {"...Bb.........", "...Bb.........", ".Yy.Rr........", ".BbRrRr.......",
                            "GgBbGgYy......"};

int localToday() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// Lit pixels in a band of the view, as a box; pixels of the clear colour are
// not lit.
struct Box {
    int left = 100000, right = -100000, count = 0;
    float middle() const { return 0.5f * static_cast<float>(left + right); }
    int width() const { return right - left + 1; }
};

class GameScoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setupGLState();
        camera = new OrthoCamera();
        camera->viewportSize.set(288, 416);
        node = new GameNode();
        node->owner = &keys;
        node->scores = &book;
        std::srand(1234);
        node->enter();
    }
    void TearDown() override {
        if (node) {
            node->leave();
            node->release();
        }
        if (camera) {
            camera->release();
        }
    }

    void frames(int n, float dt = Frame) {
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(node->update(dt), 1);
        }
    }
    void settle() {
        for (int i = 0; i < 2000 && node->rules.busy; ++i) {
            frames(1, 0.05f);
        }
        ASSERT_EQ(node->rules.busy, 0);
    }
    // Holds Down until the pair lands, then lets the well settle.
    void dropPair() {
        keys.press(KeyDown);
        for (int i = 0; i < 400 && !node->rules.busy; ++i) {
            frames(1);
        }
        keys.releaseAll();
        ASSERT_EQ(node->rules.busy, 1);
        settle();
    }
    // Ends the game: a column of balls up to the top row under the pair, in
    // an otherwise empty well.
    void endGame() {
        node->rules.board.clearGrid(0);
        for (int row = 0; row <= 10; ++row) {
            node->rules.board.placeBall(6, row, row % 2 ? 1 : 2, 0);
        }
        node->rules.busy = 1;
        settle();
        ASSERT_EQ(node->rules.gameOver, 1);
    }
    // A well and effects with nothing in them, so only lettering is lit
    // between the walls.
    void emptyTheWell() {
        node->rules.board.clearGrid(0);
        node->smoke.clear();
        node->flyingBalls.clear();
    }
    void drawFrame() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera->update(0.0f);
        camera->draw(0.0f);
        ASSERT_EQ(node->draw(0.0f), 1);
    }
    // The lit box between the walls in the rows from bottom to top (view
    // units).
    Box litBetween(float bottom, float top) {
        glClear(GL_COLOR_BUFFER_BIT);
        const uint32_t sky = gl.pixel(0, 0) >> 8;
        drawFrame();
        Box box;
        for (int y = static_cast<int>(bottom); y <= static_cast<int>(top); ++y) {
            for (int x = -112; x <= 108; ++x) {
                if ((gl.pixel(144 + x, 208 + y) >> 8) != sky) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    ++box.count;
                }
            }
        }
        return box;
    }

    GLTestContext gl;
    TestPictures pictures;
    ScriptedKeys keys;
    MemoryScoreBook book;
    OrthoCamera* camera = nullptr;
    GameNode* node = nullptr;
};

}  // namespace

// A first clear is no chain; the second link shows "CHAIN ×2" at once, which
// fades over its second half and is gone after a second.
TEST_F(GameScoresTest, ASecondLinkShowsItsChainWhichFadesAway) {
    ASSERT_EQ(drawWell(node->rules.board, ChainOfTwo), "");
    node->rules.busy = 1;
    std::vector<int> shown;
    int scoreAtFirstShow = -1;
    for (int i = 0; i < 2000 && node->chainShown == 0 && node->rules.busy; ++i) {
        const int before = node->rules.score;
        frames(1, 0.05f);
        if (node->rules.score != before && node->chainShown == 0) {
            EXPECT_EQ(node->rules.score, 3) << "the first clear shows no chain";
        }
    }
    ASSERT_EQ(node->chainShown, 2);
    scoreAtFirstShow = node->rules.score;
    EXPECT_EQ(scoreAtFirstShow, 3 + 14) << "the scoring is the same as ever";
    EXPECT_FLOAT_EQ(node->chainAlpha(), 1.0f);

    float lastAlpha = 1.0f;
    int steps = 0;
    while (node->chainShown && steps < 200) {
        frames(1);
        ++steps;
        EXPECT_LE(node->chainAlpha(), lastAlpha);
        lastAlpha = node->chainAlpha();
        if (steps == 32) {
            EXPECT_FLOAT_EQ(node->chainAlpha(), 1.0f) << "full for the first half second";
        }
        if (steps == 48) {
            EXPECT_NEAR(node->chainAlpha(), 0.5f, 0.01f) << "half way through the fade";
        }
    }
    EXPECT_EQ(node->chainShown, 0);
    EXPECT_EQ(steps, 64) << "gone after one second";
    EXPECT_EQ(node->rules.longestChain, 2);
}

TEST_F(GameScoresTest, TheChainWaitsWhileThePauseLasts) {
    ASSERT_EQ(drawWell(node->rules.board, ChainOfTwo), "");
    node->rules.busy = 1;
    for (int i = 0; i < 2000 && node->chainShown == 0; ++i) {
        frames(1, 0.05f);
    }
    ASSERT_EQ(node->chainShown, 2);
    frames(8);
    const float age = node->chainAge;
    keys.press(KeyP);
    frames(1);
    ASSERT_EQ(node->paused, 1);
    frames(200);
    EXPECT_EQ(node->chainShown, 2);
    EXPECT_EQ(node->chainAge, age);
}

TEST_F(GameScoresTest, AGameIsRecordedOnceWithItsScoreLongestChainPairsAndDate) {
    ASSERT_EQ(drawWell(node->rules.board, ChainOfTwo), "");
    node->rules.busy = 1;
    settle();
    dropPair();
    dropPair();
    const int dayBefore = localToday();
    endGame();
    const int dayAfter = localToday();
    ASSERT_EQ(book.recorded.size(), 1u);
    const ScoreEntry& game = book.recorded[0];
    EXPECT_EQ(game.score, node->rules.score);
    EXPECT_GE(game.score, 17);
    EXPECT_EQ(game.longestChain, 2);
    EXPECT_EQ(game.pairsDropped, 2);
    EXPECT_TRUE(game.date == dayBefore || game.date == dayAfter) << game.date;
    frames(600, 0.05f);  // the whole collapse
    EXPECT_EQ(book.recorded.size(), 1u) << "recorded once, not every frame of game over";

    node->enter();
    EXPECT_EQ(node->rules.pairsDropped, 0);
    EXPECT_EQ(node->rules.longestChain, 0);
    endGame();
    EXPECT_EQ(book.recorded.size(), 1u) << "a game of no points is not one of the best";
    EXPECT_EQ(node->finalRank, 0);

    node->enter();
    node->rules.score = 5;
    endGame();
    ASSERT_EQ(book.recorded.size(), 2u) << "the next game is recorded too";
    EXPECT_EQ(book.recorded[1].score, 5);
    EXPECT_EQ(book.recorded[1].pairsDropped, 0);
    EXPECT_EQ(book.recorded[1].longestChain, 0);
}

TEST_F(GameScoresTest, TheRankAndNewBestFollowTheTableAsItWas) {
    struct Case {
        const char* what;
        std::vector<int> before;  // scores in the table
        int score;
        int rank;
        int newBest;
    };
    const Case cases[] = {
        {"a first game", {}, 17, 1, 1},
        {"a first game of no points is not kept", {}, 0, 0, 0},
        {"beats the best", {10, 5}, 17, 1, 1},
        {"ties the best: the older ranks first", {17}, 17, 2, 0},
        {"second", {100, 5}, 17, 2, 0},
        {"below a full table", std::vector<int>(10, 100), 17, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        book.kept.clear();
        for (int s : c.before) {
            ScoreEntry e;
            e.score = s;
            book.kept.add(e);
        }
        node->enter();
        node->rules.score = c.score;
        endGame();
        EXPECT_EQ(node->finalRank, c.rank);
        EXPECT_EQ(node->newBest, c.newBest);
    }
}

TEST_F(GameScoresTest, WithoutABookNothingIsRecordedAndGameOverStillWorks) {
    node->scores = nullptr;
    node->rules.score = 40;
    endGame();
    EXPECT_TRUE(book.recorded.empty());
    EXPECT_EQ(node->finalRank, 0);
    EXPECT_EQ(node->newBest, 0);
    keys.press(KeySpace);
    frames(1);
    ASSERT_EQ(keys.switches.size(), 1u);
    EXPECT_EQ(keys.switches[0], "Title");
}

// --- drawing ---

TEST_F(GameScoresTest, TheChainIsLetteredOverTheWell) {
    Ref<Lettering> large(new Lettering(LetteringFont::Large));
    emptyTheWell();
    EXPECT_EQ(litBetween(20, 90).count, 0);
    ASSERT_EQ(drawWell(node->rules.board, ChainOfTwo), "");
    node->rules.busy = 1;
    for (int i = 0; i < 2000 && node->chainShown == 0; ++i) {
        frames(1, 0.05f);
    }
    ASSERT_EQ(node->chainShown, 2);
    frames(16);  // past the pop, at full strength
    emptyTheWell();
    Box box = litBetween(20, 90);
    EXPECT_NEAR(box.width(),
                large->width("CHAIN \xC3\x97"
                             "2"),
                3.0f);
    EXPECT_NEAR(box.middle(), -2.0f, 2.0f) << "over the middle of the well";
    node->paused = 1;
    EXPECT_EQ(litBetween(36, 90).count, 0) << "a pause hides it with the well";
}

TEST_F(GameScoresTest, GameOverLettersTheFinalScoreTheRankAndANewBest) {
    Ref<Lettering> large(new Lettering(LetteringFont::Large));
    Ref<Lettering> small(new Lettering(LetteringFont::Small));
    node->rules.score = 1234;
    endGame();
    ASSERT_EQ(node->finalRank, 1);
    ASSERT_EQ(node->newBest, 1);
    emptyTheWell();
    Box score = litBetween(50, 78);
    EXPECT_NEAR(score.width(), large->width("1234"), 5.0f);
    EXPECT_NEAR(score.middle(), 0.0f, 2.0f);
    Box best = litBetween(90, 118);
    EXPECT_NEAR(best.width(), large->width("NEW BEST"), 5.0f);
    Box rank = litBetween(-92, -80);
    EXPECT_NEAR(rank.width(), small->width("RANK 1"), 5.0f);

    // Not ranked: the score alone.
    ScoreEntry better;
    better.score = 5000;
    for (int i = 0; i < 10; ++i) {
        book.kept.add(better);
    }
    node->enter();
    node->rules.score = 1234;
    endGame();
    emptyTheWell();
    EXPECT_NEAR(litBetween(50, 78).width(), large->width("1234"), 5.0f);
    EXPECT_EQ(litBetween(90, 118).count, 0);
    EXPECT_EQ(litBetween(-92, -80).count, 0);
}

// --- time attack ---

namespace {

// The pixels where two frames differ, as a box, over the band above the
// well from y bottom to top.
Box changedBetween(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int bottom,
                   int top) {
    Box box;
    for (int y = bottom; y <= top; ++y) {
        for (int x = -144; x < 144; ++x) {
            const size_t i = static_cast<size_t>((208 + y) * 288 + 144 + x);
            if ((a[i] >> 8) != (b[i] >> 8)) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x);
                ++box.count;
            }
        }
    }
    return box;
}

}  // namespace

// A time-attack game letters its clock as m:ss above the well, right of the
// next pair; an endless game shows none. The clock counts the game's time,
// stands still while paused, and at 0:00 ends the game as a full well would,
// into the time-attack table.
TEST_F(GameScoresTest, ATimeAttackGameShowsItsClockAndEndsWhenItRunsOut) {
    Ref<Lettering> large(new Lettering(LetteringFont::Large));
    auto frameShot = [&] {
        drawFrame();
        std::vector<uint32_t> shot(288 * 416);
        for (int y = 0; y < 416; ++y) {
            for (int x = 0; x < 288; ++x) {
                shot[static_cast<size_t>(y * 288 + x)] = gl.pixel(x, y);
            }
        }
        return shot;
    };
    EXPECT_STREQ("", node->clockLine()) << "an endless game has no clock";
    EXPECT_EQ(0, node->rules.timeLimited);

    node->leave();
    node->timeAttack = 1;
    node->enter();
    ASSERT_EQ(1, node->rules.timeLimited);
    EXPECT_STREQ("3:00", node->clockLine());
    const std::vector<uint32_t> timed = frameShot();
    // The same game drawn as if it had no clock.
    node->rules.timeLimited = 0;
    const std::vector<uint32_t> endless = frameShot();
    node->rules.timeLimited = 1;
    const Box clock = changedBetween(endless, timed, 170, 207);
    EXPECT_NEAR(clock.width(), large->width("3:00"), 5.0f);
    EXPECT_NEAR(clock.right, 108, 3) << "ending at the right, above the well, clear of the wall";
    EXPECT_GT(clock.left, 30) << "clear of the next pair";
    EXPECT_EQ(0, changedBetween(endless, timed, -208, 160).count) << "nothing else changes";

    frames(64);
    EXPECT_STREQ("2:59", node->clockLine());
    keys.press(KeyP);
    frames(2);
    keys.releaseAll();
    ASSERT_EQ(1, node->paused);
    const float left = node->rules.timeLeft;
    frames(64 * 30);
    EXPECT_EQ(left, node->rules.timeLeft) << "a pause stops the clock";
    EXPECT_STREQ("2:59", node->clockLine());
    keys.press(KeyP);
    frames(2);
    keys.releaseAll();
    ASSERT_EQ(0, node->paused);

    // Only the clock may end this game: the well is emptied as it fills.
    node->rules.score = 300;
    for (int i = 0; i < 64 * 200 && !node->rules.gameOver; ++i) {
        frames(1);
        if (!node->rules.busy && !node->rules.gameOver) {
            int high = 0;
            for (int column = 0; column < Board::Columns; ++column) {
                high |= Board::isBall(node->rules.board.cell(column, 4));
            }
            if (high) {
                node->rules.board.clearGrid(0);
            }
        }
    }
    ASSERT_EQ(1, node->rules.gameOver);
    EXPECT_EQ(1, node->rules.timeUp);
    EXPECT_STREQ("0:00", node->clockLine());
    ASSERT_EQ(1u, book.recorded.size());
    EXPECT_EQ(GameKind::TimeAttack, book.recordedKinds[0]);
    EXPECT_EQ(0, book.kept.count());
    ASSERT_EQ(1, book.keptTimeAttack.count());
    EXPECT_EQ(node->rules.score, book.keptTimeAttack.entry(0).score);
    EXPECT_EQ(1, node->finalRank);
    EXPECT_EQ(1, node->newBest) << "the first time-attack game, whatever the endless table holds";
    EXPECT_EQ(1, book.hasBestTimeAttack);
    EXPECT_EQ(Replay::TimeAttackMode, book.bestTimeAttack.mode);
    keys.press(KeySpace);
    frames(1);
    ASSERT_EQ(1u, keys.switches.size());
    EXPECT_EQ("Title", keys.switches[0]) << "game over leaves as ever";
}

// Ranks and the new-best banner follow the game's own table.
TEST_F(GameScoresTest, RanksFollowTheTableOfTheGamesKind) {
    ScoreEntry high;
    high.score = 5000;
    for (int i = 0; i < 10; ++i) {
        book.kept.add(high);
    }
    ScoreEntry timed;
    timed.score = 100;
    book.keptTimeAttack.add(timed);
    node->leave();
    node->timeAttack = 1;
    node->enter();
    node->rules.score = 400;
    endGame();
    EXPECT_EQ(1, node->finalRank);
    EXPECT_EQ(1, node->newBest);
    node->timeAttack = 0;
    node->enter();
    node->rules.score = 400;
    endGame();
    EXPECT_EQ(0, node->finalRank) << "below a full endless table";
    EXPECT_EQ(0, node->newBest);
    EXPECT_EQ((std::vector<GameKind>{GameKind::TimeAttack, GameKind::Endless}), book.recordedKinds);
}
