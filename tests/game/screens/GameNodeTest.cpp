#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "core/KeyCode.h"
#include "game/records/Replay.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/WellGeometry_internal.h"
#include "tests/game/BoardPicture.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/GLTestContext.h"

namespace {

// A power of two, so that summed frame times are exact.
constexpr float Frame = 1.0f / 64.0f;

// A play screen with scripted keys, entered with a fixed seed. Sprites need
// a GL context; missing pictures and sounds leave them empty, which is fine
// for the rules.
class GameNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        node = new GameNode();
        node->owner = &keys;
        std::srand(1234);
        node->enter();
    }
    void TearDown() override {
        if (node) {
            node->leave();
            node->release();
        }
    }

    void frames(int n, float dt = Frame) {
        for (int i = 0; i < n; ++i) {
            ASSERT_EQ(node->update(dt), 1);
        }
    }
    // Holds a key for one frame, then lets go for one frame.
    void tap(int code) {
        keys.press(code);
        frames(1);
        keys.releaseKey(code);
        frames(1);
    }
    // Steps until the board comes to rest and the next pair is under control.
    void settle() {
        for (int i = 0; i < 2000 && node->rules.busy; ++i) {
            frames(1, 0.05f);
        }
        ASSERT_EQ(node->rules.busy, 0);
    }
    void stack(int column, int fromRow) {
        for (int row = fromRow; row <= 10; ++row) {
            node->rules.board.placeBall(column, row, row % 2 ? 1 : 2, 0);
        }
    }

    GLTestContext gl;
    ScriptedKeys keys;
    GameNode* node = nullptr;
};

}  // namespace

TEST_F(GameNodeTest, ANewGameStartsAtColumnFiveWithAnEmptyWell) {
    EXPECT_EQ(node->rules.pieceColumn, 5);
    EXPECT_EQ(node->rules.pieceRow, 0);
    EXPECT_EQ(node->rules.fallInterval, 1.5f);
    EXPECT_EQ(node->rules.score, 0);
    for (int colour : {node->rules.currentLeft, node->rules.currentRight, node->rules.nextLeft,
                       node->rules.nextRight}) {
        EXPECT_GE(colour, 0);
        EXPECT_LE(colour, 4) << "the void colour never comes in a pair";
    }
    for (int x = 0; x < 14; ++x) {
        for (int y = 0; y < 11; ++y) {
            EXPECT_EQ(node->rules.board.cell(x, y), Board::Empty);
        }
    }
}

TEST_F(GameNodeTest, SlidesReachBothWallsAndStop) {
    struct Case {
        int key;
        int stop;
    };
    for (Case c : {Case{KeyLeft, 0}, Case{KeyPad4, 0}, Case{KeyRight, 10}, Case{KeyPad6, 10}}) {
        node->enter();
        for (int i = 0; i < 5; ++i) {
            tap(c.key);
        }
        EXPECT_EQ(node->rules.pieceColumn, c.stop) << "key " << c.key;
        tap(c.key);
        EXPECT_EQ(node->rules.pieceColumn, c.stop) << "the sixth press is refused";
        EXPECT_EQ(node->rules.pieceRow, 0);
    }
}

TEST_F(GameNodeTest, AnOccupiedCellBesideThePairBlocksTheSlide) {
    node->rules.board.placeBall(3, 1, 0, 0);  // would not block: another row
    node->rules.board.placeBall(9, 0, 1, 0);  // cell 9 of row 0: right beside the pair
    tap(KeyRight);
    EXPECT_EQ(node->rules.pieceColumn, 5);
    tap(KeyLeft);
    EXPECT_EQ(node->rules.pieceColumn, 4);
}

TEST_F(GameNodeTest, HeldKeysRepeatAfterADelay) {
    keys.press(KeyLeft);
    frames(1);
    EXPECT_EQ(node->rules.pieceColumn, 4) << "acts on the press";
    frames(19);  // 20 frames: 0.3125 s held, the repeat is now armed
    EXPECT_EQ(node->rules.pieceColumn, 4) << "no repeat within 0.3 s";
    frames(1);
    EXPECT_EQ(node->rules.pieceColumn, 3) << "first repeat just after 0.3 s";
    frames(2);
    EXPECT_EQ(node->rules.pieceColumn, 2) << "then about every 0.025 s, plus a frame";
    frames(2);
    EXPECT_EQ(node->rules.pieceColumn, 1);
    keys.releaseAll();
    frames(1);
    EXPECT_EQ(node->rules.moveLatch, 0);
    EXPECT_EQ(node->rules.repeatTimer, 0.0f);
}

TEST_F(GameNodeTest, SwapActsOncePerPress) {
    node->rules.currentLeft = 0;
    node->rules.currentRight = 3;
    keys.press(KeySpace);
    frames(50);
    EXPECT_EQ(node->rules.currentLeft, 3);
    EXPECT_EQ(node->rules.currentRight, 0);
    keys.releaseAll();
    frames(1);
    tap(KeyPad5);
    EXPECT_EQ(node->rules.currentLeft, 0);
    EXPECT_EQ(node->rules.currentRight, 3);
}

TEST_F(GameNodeTest, DownDropsAtOnceThenRepeats) {
    keys.press(KeyDown);
    frames(1);
    EXPECT_EQ(node->rules.pieceRow, 1);
    frames(20);
    EXPECT_EQ(node->rules.pieceRow, 1);
    frames(1);
    EXPECT_EQ(node->rules.pieceRow, 2);
    frames(3);
    EXPECT_EQ(node->rules.pieceRow, 3);
}

TEST_F(GameNodeTest, ThePairFallsOnItsOwnAfterTheInterval) {
    frames(96);  // exactly 1.5 s: not yet more than the interval
    EXPECT_EQ(node->rules.pieceRow, 0);
    frames(1);
    EXPECT_EQ(node->rules.pieceRow, 1);
}

TEST_F(GameNodeTest, APairOverAGapLandsWholeAndThenSplits) {
    node->rules.board.placeBall(5, 10, 4, 0);  // under the left ball only
    node->rules.currentLeft = 0;
    node->rules.currentRight = 1;
    keys.press(KeyDown);
    for (int i = 0; i < 400 && !node->rules.busy; ++i) {
        frames(1);
    }
    keys.releaseAll();
    ASSERT_EQ(node->rules.busy, 1);
    EXPECT_EQ(node->rules.board.cell(5, 9), 0) << "both balls are placed in the landing row";
    EXPECT_EQ(node->rules.board.cell(7, 9), 1);
    EXPECT_EQ(node->rules.fallTimer, -1.0f) << "the next pair waits an extra second";
    settle();
    EXPECT_EQ(node->rules.board.cell(5, 9), 0);
    EXPECT_EQ(node->rules.board.cell(7, 10), 1) << "the unsupported ball dropped";
    EXPECT_EQ(node->rules.pieceColumn, 5);
    EXPECT_EQ(node->rules.pieceRow, 0);
}

TEST_F(GameNodeTest, GameOverWhenABallReachesThePairsCells) {
    struct Case {
        int column;
        bool over;
    };
    for (Case c : {Case{3, false}, Case{4, true}, Case{6, true}, Case{8, true}, Case{9, false}}) {
        node->enter();
        stack(c.column, 0);  // a column of balls up to the top row
        node->rules.busy = 1;
        settle();
        EXPECT_EQ(node->rules.gameOver, c.over ? 1 : 0) << "ball at column " << c.column;
    }
}

TEST_F(GameNodeTest, AMatchScoresSpeedsUpAndBursts) {
    node->rules.board.placeBall(0, 10, 2, 0);
    node->rules.board.placeBall(2, 10, 2, 0);
    node->rules.board.placeBall(1, 9, 2, 0);
    node->rules.busy = 1;
    ASSERT_EQ(node->smoke.size(), 0);
    ASSERT_EQ(node->flyingBalls.size(), 0);
    // Frame by frame up to the one the match is found in: it bursts there.
    for (int i = 0; i < 1000 && node->rules.score == 0; ++i) {
        frames(1);
    }
    ASSERT_EQ(node->rules.score, 3);

    // Each of the three balls bursts where it stood (offsets from the well
    // origin): three puffs of smoke and one flying ball each, moved by no
    // more than the one frame since.
    struct Spot {
        float x, y;
    };
    const Spot balls[] = {{WellGeometry::offsetX(0), WellGeometry::offsetY(10)},
                          {WellGeometry::offsetX(2), WellGeometry::offsetY(10)},
                          {WellGeometry::offsetX(1), WellGeometry::offsetY(9)}};
    auto ballAt = [&](float x, float y) {
        for (int b = 0; b < 3; ++b) {
            if (std::fabs(x - balls[b].x) <= 10.0f && std::fabs(y - balls[b].y) <= 10.0f) {
                return b;
            }
        }
        return -1;
    };
    ASSERT_EQ(node->smoke.size(), 9);
    ASSERT_EQ(node->flyingBalls.size(), 3);
    int puffs[3] = {0, 0, 0};
    for (int i = 0; i < node->smoke.size(); ++i) {
        const SmokePuff& puff = node->smoke[i];
        int b = ballAt(puff.x, puff.y);
        ASSERT_GE(b, 0) << "a puff at (" << puff.x << ", " << puff.y << ")";
        ++puffs[b];
        EXPECT_GT(puff.life, 0.0f);
    }
    int flying[3] = {0, 0, 0};
    for (int i = 0; i < node->flyingBalls.size(); ++i) {
        const FlyingBall& ball = node->flyingBalls[i];
        int b = ballAt(ball.x, ball.y);
        ASSERT_GE(b, 0) << "a flying ball at (" << ball.x << ", " << ball.y << ")";
        ++flying[b];
    }
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(puffs[b], 3) << "puffs of ball " << b;
        EXPECT_EQ(flying[b], 1) << "flying balls of ball " << b;
    }

    settle();
    EXPECT_EQ(node->rules.score, 3);
    EXPECT_FLOAT_EQ(node->rules.fallInterval, 1.49f);
    EXPECT_EQ(node->rules.board.cell(0, 10), Board::Empty);
    EXPECT_GT(node->scoreCounter.wave(), 0.0f);
    // The smoke fades and the balls drop out of the screen.
    frames(200, 0.05f);
    EXPECT_EQ(node->smoke.size(), 0);
    EXPECT_EQ(node->flyingBalls.size(), 0);
}

// The score's wave is an animation of the game: it runs on the dt the game
// is given (a playback's recorded dt), waits while the game is paused, and
// drawing, at whatever pace, moves nothing.
TEST_F(GameNodeTest, TheScoresWaveRunsOnTheGamesTimeNotOnDrawing) {
    node->rules.board.placeBall(0, 10, 2, 0);
    node->rules.board.placeBall(2, 10, 2, 0);
    node->rules.board.placeBall(1, 9, 2, 0);
    node->rules.busy = 1;
    for (int i = 0; i < 200 && node->rules.score == 0; ++i) {
        frames(1, 0.05f);
    }
    ASSERT_EQ(node->rules.score, 3);
    EXPECT_EQ(node->scoreCounter.wave(), 1.0f) << "the match restarts it";
    node->draw(0.3f);
    EXPECT_EQ(node->scoreCounter.wave(), 1.0f) << "drawing moves nothing";
    frames(1, 0.25f);
    EXPECT_FLOAT_EQ(node->scoreCounter.wave(), 0.75f);
    tap(KeyP);
    ASSERT_EQ(node->paused, 1);
    frames(10, 0.1f);
    node->draw(0.1f);
    EXPECT_FLOAT_EQ(node->scoreCounter.wave(), 0.75f) << "it waits while the game does";
}

TEST_F(GameNodeTest, AChainScoresItsRunningTotalTimesItsLength) {
    // The blue ball above the red triangle completes a blue group of four.
    ASSERT_EQ(drawWell(node->rules.board, {"...Bb.........", "...Bb.........", ".Yy.Rr........",
                                           ".BbRrRr.......", "GgBbGgYy......"}),
              "");
    node->rules.busy = 1;
    std::vector<int> scores;
    for (int i = 0; i < 2000 && node->rules.busy; ++i) {
        int before = node->rules.score;
        frames(1, 0.05f);
        if (node->rules.score != before) {
            scores.push_back(node->rules.score);
        }
    }
    EXPECT_EQ(scores, (std::vector<int>{3, 3 + 14}));
    EXPECT_FLOAT_EQ(node->rules.fallInterval, 1.48f);
}

TEST_F(GameNodeTest, TheFallIntervalNeverGoesBelowItsFloor) {
    for (int match = 0; match < 3; ++match) {
        node->rules.fallInterval = 0.105f;
        node->rules.board.placeBall(0, 10, 2, 0);
        node->rules.board.placeBall(2, 10, 2, 0);
        node->rules.board.placeBall(1, 9, 2, 0);
        node->rules.busy = 1;
        settle();
        EXPECT_EQ(node->rules.fallInterval, 0.1f);
    }
}

TEST_F(GameNodeTest, AfterGameOverTheHeapIsBlownAwayAndSwapReturnsToTheTitle) {
    for (int column = 0; column <= 12; column += 2) {
        stack(column, 0);
    }
    keys.press(KeySpace);  // held from the last move while the game ends
    frames(1);
    ASSERT_EQ(node->rules.swapLatch, 1);
    node->rules.busy = 1;
    settle();
    ASSERT_EQ(node->rules.gameOver, 1);
    frames(200, 0.016f);
    EXPECT_TRUE(keys.switches.empty()) << "a swap key held at game over must be released first";
    keys.releaseAll();
    frames(3000, 0.016f);  // about 48 s of collapse
    int balls = 0;
    for (int x = 0; x < 14; ++x) {
        for (int y = 0; y < 11; ++y) {
            balls += node->wreck.cell(x, y) != Board::Empty;
        }
    }
    EXPECT_EQ(balls, 0) << "the well empties from the bottom";
    EXPECT_EQ(wellDigest(node->rules.board), node->recording().wellDigest)
        << "the rules keep the well the game ended with";
    EXPECT_TRUE(keys.switches.empty());
    keys.press(KeyPad5);
    frames(1);
    ASSERT_EQ(keys.switches.size(), 1u);
    EXPECT_EQ(keys.switches[0], "Title");
}

// The collapse after game over can stop between a roll and a fall. The next
// game on the same screen must settle as a game on a fresh screen does, or
// its recording would play back differently elsewhere.
TEST_F(GameNodeTest, ANewGameSettlesAsOnAFreshScreenWhereverTheCollapseStopped) {
    for (int column = 0; column <= 12; column += 2) {
        stack(column, 0);
    }
    node->rules.busy = 1;
    settle();
    ASSERT_EQ(node->rules.gameOver, 1);
    for (int i = 0; i < 400 && node->wreck.state() != Board::Fall; ++i) {
        frames(1);
    }
    ASSERT_EQ(node->wreck.state(), Board::Fall);
    node->leave();

    // The next game: pairs dropped straight down.
    node->enter();
    std::vector<int> live;
    keys.press(KeyDown);
    for (int i = 0; i < 300; ++i) {
        frames(1);
        live.push_back(node->rules.busy * 100 + node->rules.pieceRow);
    }
    keys.releaseAll();
    node->leave();
    const Replay recording = node->recording();

    GameNode* fresh = new GameNode();
    fresh->silent = 1;
    fresh->setPlayback(&recording);
    fresh->enter();
    std::vector<int> played;
    for (size_t i = 0; i < recording.frameDts.size(); ++i) {
        fresh->update(Frame);
        played.push_back(fresh->rules.busy * 100 + fresh->rules.pieceRow);
    }
    fresh->leave();
    fresh->release();
    EXPECT_EQ(played, live);
}

TEST_F(GameNodeTest, EffectTablesIgnoreSpawnsWhenFullAndExpire) {
    for (int i = 0; i < 300; ++i) {
        node->spawnSmoke(0, 0);
        node->spawnFlyingBall(0, 0);
    }
    EXPECT_EQ(node->smoke.size(), 256);
    EXPECT_EQ(node->flyingBalls.size(), 154);
    frames(32);  // 0.5 s: no puff has expired yet
    EXPECT_EQ(node->smoke.size(), 256);
    frames(17);  // 0.77 s: every puff has
    EXPECT_EQ(node->smoke.size(), 0);
    frames(200);
    EXPECT_EQ(node->flyingBalls.size(), 0) << "every ball has fallen out of the screen";
}

// The backdrop and the effects draw from the program's generator every frame;
// the pairs must not depend on how many frames came before, or a seed could
// not replay a game.
TEST(GameNodeDealTest, ThePairsDependOnTheSeedAloneNotOnOtherDraws) {
    GLTestContext gl;
    REQUIRE_GL(gl);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto firstPairs = [](int drawsBetween) {
        std::srand(4242);
        GameNode* node = new GameNode();
        for (int i = 0; i < drawsBetween; ++i) {
            std::rand();
        }
        node->enter();
        std::vector<int> colours = {node->rules.currentLeft, node->rules.currentRight,
                                    node->rules.nextLeft, node->rules.nextRight};
        node->leave();
        node->release();
        return colours;
    };
    std::vector<int> calm = firstPairs(0);
    EXPECT_EQ(firstPairs(1), calm);
    EXPECT_EQ(firstPairs(977), calm);
}
