// The title's best games: the best score under the title picture and, after
// a while without keys, the table of best games in turn with the title and
// menu, whose keys act all the while.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>

#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "core/KeyCode.h"
#include "game/screens/TitleNode_internal.h"
#include "graphics/Lettering.h"
#include "tests/game/MemoryScoreBook.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/game/TestPictures.h"
#include "tests/support/GLTestContext.h"

namespace {

constexpr float Step = 0.25f;  // exact in binary, so idle times add up exactly

struct Box {
    int left = 100000, right = -100000, count = 0;
    float middle() const { return 0.5f * static_cast<float>(left + right); }
    int width() const { return right - left + 1; }
};

class TitleScoresTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setupGLState();
        camera = new OrthoCamera();
        camera->viewportSize.set(288, 416);
        for (int score : {4321, 800, 75}) {
            ScoreEntry game;
            game.score = score;
            game.longestChain = 3;
            game.date = 20261214;
            book.kept.add(game);
        }
        node = new TitleNode();
        node->owner = &keys;
        node->scores = &book;
        node->enter();
        ASSERT_EQ(node->update(0.0f), 1);  // lets go of the keys held on entry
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

    // Idles (or holds the keys held) for the given seconds in steps.
    int waitFor(float seconds) {
        int result = 1;
        for (float t = 0.0f; t < seconds; t += Step) {
            result = node->update(Step);
            if (result == 0) {
                break;
            }
        }
        return result;
    }
    void drawFrame() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera->update(0.0f);
        camera->draw(0.0f);
        ASSERT_EQ(node->draw(0.0f), 1);
    }
    uint32_t at(float x, float y) {
        return gl.pixel(static_cast<int>(144 + x), static_cast<int>(208 + y)) >> 8;
    }
    // The box of pixels in the rows bottom to top (view units) that are not
    // the clear colour.
    Box litBetween(float bottom, float top) {
        glClear(GL_COLOR_BUFFER_BIT);
        const uint32_t sky = gl.pixel(0, 0) >> 8;
        drawFrame();
        Box box;
        for (int y = static_cast<int>(bottom); y <= static_cast<int>(top); ++y) {
            for (int x = -143; x <= 143; ++x) {
                if (at(static_cast<float>(x), static_cast<float>(y)) != sky) {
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
    TitleNode* node = nullptr;
};

}  // namespace

TEST_F(TitleScoresTest, AfterTenIdleSecondsTheTableTakesTurnsWithTheMenu) {
    struct Check {
        float idle;  // seconds without a key
        int table;
    };
    const Check checks[] = {{9.75f, 0},  {10.0f, 1}, {14.75f, 1}, {15.0f, 0},
                            {19.75f, 0}, {20.0f, 1}, {24.75f, 1}, {25.0f, 0}};
    float idle = 0.0f;
    for (const Check& c : checks) {
        waitFor(c.idle - idle);
        idle = c.idle;
        ASSERT_EQ(node->idleTime, c.idle);
        EXPECT_EQ(node->tableShown(), c.table) << "after " << c.idle << " s";
    }
    EXPECT_TRUE(keys.switches.empty());
}

TEST_F(TitleScoresTest, AnyKeyBringsTheMenuBackAtOnceAndTheIdleTimeStartsAgain) {
    waitFor(11.0f);
    ASSERT_EQ(node->tableShown(), 1);
    keys.press(KeyLeft);  // no menu key
    ASSERT_EQ(node->update(Step), 1);
    EXPECT_EQ(node->tableShown(), 0);
    EXPECT_EQ(node->cursor, 0);
    waitFor(3.0f);
    EXPECT_EQ(node->tableShown(), 0) << "not while a key is held";
    keys.releaseAll();
    waitFor(9.5f);
    EXPECT_EQ(node->tableShown(), 0);
    waitFor(0.75f);
    EXPECT_EQ(node->tableShown(), 1);
    EXPECT_TRUE(keys.switches.empty());
}

// The table only stands in for the title and menu: the menu's keys act as
// they always do.
TEST_F(TitleScoresTest, TheMenuKeysActWhileTheTableShows) {
    waitFor(11.0f);
    ASSERT_EQ(node->tableShown(), 1);
    keys.press(KeyDown);
    ASSERT_EQ(node->update(Step), 1);
    EXPECT_EQ(node->cursor, 1);
    EXPECT_EQ(node->tableShown(), 0);
    keys.releaseAll();
    waitFor(11.0f);
    ASSERT_EQ(node->tableShown(), 1);
    keys.press(KeyUp);
    node->update(Step);
    keys.releaseAll();
    waitFor(11.0f);
    ASSERT_EQ(node->tableShown(), 1);
    keys.press(KeyEnter);
    EXPECT_EQ(node->update(Step), 1);
    ASSERT_EQ(keys.switches.size(), 1u);
    EXPECT_EQ(keys.switches[0], "Game");
}

TEST_F(TitleScoresTest, WithNoGamesKeptTheTitleNeverTurns) {
    MemoryScoreBook empty;
    for (ScoreBook* scores : {static_cast<ScoreBook*>(&empty), static_cast<ScoreBook*>(nullptr)}) {
        node->scores = scores;
        node->enter();
        waitFor(60.0f);
        EXPECT_EQ(node->tableShown(), 0);
        EXPECT_EQ(litBetween(-50, -14).count, 0) << "no best score line";
    }
}

TEST_F(TitleScoresTest, TheTableIsReadAgainOnEntering) {
    ScoreEntry better;
    better.score = 99999;
    book.kept.add(better);
    Ref<Lettering> small(new Lettering(LetteringFont::Small));
    EXPECT_NEAR(litBetween(-50, -14).width(), small->width("BEST 4321"), 5.0f);
    node->enter();
    EXPECT_NEAR(litBetween(-50, -14).width(), small->width("BEST 99999"), 5.0f);
}

// --- drawing ---

// The best score stands in the gap between the title and the start item;
// the title, the menu, the marker and the keys line stay where they were.
TEST_F(TitleScoresTest, TheBestScoreLineLeavesTheTitleAndMenuWhereTheyWere) {
    Ref<Lettering> small(new Lettering(LetteringFont::Small));
    Box best = litBetween(-50, -14);
    EXPECT_NEAR(best.width(), small->width("BEST 4321"), 5.0f);
    EXPECT_NEAR(best.middle(), 0.0f, 2.0f);
    EXPECT_EQ(litBetween(-62, -52).count, 0) << "clear of the start item";
    EXPECT_EQ(litBetween(-12, -1).count, 0) << "clear of the title picture";
    drawFrame();
    EXPECT_EQ(at(-2, 64), TestPictures::White) << "the title";
    EXPECT_EQ(at(0, -80), TestPictures::White) << "the start item";
    EXPECT_EQ(at(-106, -80), TestPictures::Balls[0]) << "the marker";
    EXPECT_EQ(at(0, -188), TestPictures::TitleKeys);
}

TEST_F(TitleScoresTest, TheTableShowsARowForEveryGameInPlaceOfTheTitleAndMenu) {
    Ref<Lettering> large(new Lettering(LetteringFont::Large));
    waitFor(10.0f);
    ASSERT_EQ(node->tableShown(), 1);
    drawFrame();
    EXPECT_NE(at(-2, 40), TestPictures::White) << "no title";
    EXPECT_NE(at(0, -80), TestPictures::White) << "no start item";
    EXPECT_NE(at(-106, -80), TestPictures::Balls[0]) << "no marker";
    EXPECT_EQ(at(0, -188), TestPictures::TitleKeys) << "the keys line stays";

    Box heading = litBetween(134, 166);
    EXPECT_NEAR(heading.width(), large->width("BEST SCORES"), 5.0f);
    // Rows every 22 units from 110 down: three games, three rows.
    for (int row = 0; row < 5; ++row) {
        const float y = 110.0f - 22.0f * row;
        Box line = litBetween(y - 6, y + 6);
        if (row < 3) {
            EXPECT_GT(line.count, 50) << "row " << row;
            EXPECT_NEAR(line.right, 128, 3) << "the date ends at the right";
            EXPECT_LT(line.left, -100) << "the rank starts at the left";
        } else {
            EXPECT_EQ(line.count, 0) << "row " << row;
        }
    }
}

// With time-attack games too, each showing of the table turns to the next
// kind, under a heading that says which; with time-attack games alone, their
// table is the one shown.
TEST_F(TitleScoresTest, TheTableTurnsBetweenEndlessAndTimeAttackGames) {
    Ref<Lettering> large(new Lettering(LetteringFont::Large));
    for (int score : {98765, 12}) {
        ScoreEntry game;
        game.score = score;
        game.longestChain = 2;
        game.date = 20261215;
        book.keptTimeAttack.add(game);
    }
    node->leave();
    node->enter();
    ASSERT_EQ(node->update(0.0f), 1);
    struct Check {
        float idle;
        GameKind kind;
        const char* heading;
        const char* firstScore;
    };
    const Check checks[] = {
        {10.0f, GameKind::Endless, "BEST SCORES", "4321"},
        {20.0f, GameKind::TimeAttack, "TIME ATTACK", "98765"},
        {30.0f, GameKind::Endless, "BEST SCORES", "4321"},
        {40.0f, GameKind::TimeAttack, "TIME ATTACK", "98765"},
    };
    float idle = 0.0f;
    for (const Check& c : checks) {
        SCOPED_TRACE(c.heading);
        waitFor(c.idle - idle);
        idle = c.idle;
        ASSERT_EQ(1, node->tableShown());
        EXPECT_EQ(c.kind, node->tableKind());
        EXPECT_STREQ(c.heading, node->tableHeading());
        EXPECT_NEAR(litBetween(140, 162).width(), large->width(c.heading), 5.0f);
        EXPECT_GT(litBetween(104, 116).count, 0) << "the first row";
    }
    // The score cell of the first row: wider for the time-attack table's.
    waitFor(50.0f - idle);
    ASSERT_EQ(GameKind::Endless, node->tableKind());
    const int endlessRow = litBetween(104, 116).count;
    waitFor(10.0f);
    ASSERT_EQ(GameKind::TimeAttack, node->tableKind());
    EXPECT_GT(litBetween(104, 116).count, endlessRow) << "98765 has more to light than 4321";

    book.kept.clear();
    node->leave();
    node->enter();
    ASSERT_EQ(node->update(0.0f), 1);
    EXPECT_STREQ("", node->versusLine());
    for (int showing = 0; showing < 3; ++showing) {
        waitFor(10.0f);
        ASSERT_EQ(1, node->tableShown());
        EXPECT_EQ(GameKind::TimeAttack, node->tableKind());
    }
}
