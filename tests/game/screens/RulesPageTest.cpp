#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>

#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "core/KeyCode.h"
#include "game/rules/Board.h"
#include "game/rules/RuleExamples.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/LessonNode_internal.h"
#include "game/screens/RulesPage_internal.h"
#include "game/screens/TitleNode_internal.h"
#include "game/screens/VersusNode_internal.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/game/TestPictures.h"
#include "tests/support/GLTestContext.h"

namespace {

// The board a picture of the rules page shows: the example as built, or
// for the chain's second picture, the well where its second clear is found.
void buildPicture(int picture, Board* board) {
    if (picture < RuleExamples::Count) {
        RuleExamples::build(picture, board);
        return;
    }
    RuleExamples::build(RuleExamples::first(RuleExamples::Chain), board);
    RuleExamples::stepToClear(board, 2);
}

// The rules page and the key card drawn through a real camera with plain
// one-colour pictures, in a view of the given size; pixels are read back at
// view positions (origin at the centre, y up).
template <int Width, int Height>
class CardFixture : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setupGLState();
        camera = new OrthoCamera();
        camera->viewportSize.set(Width, Height);
    }
    void TearDown() override {
        if (camera) {
            camera->release();
        }
    }
    void beginFrame() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera->update(0.0f);
        camera->draw(0.0f);
    }
    uint32_t at(float x, float y) {
        return gl.pixel(Width / 2 + static_cast<int>(x), Height / 2 + static_cast<int>(y)) >> 8;
    }
    // Every ball of every picture in its own colour, where the page says it
    // draws it, the page centred at (x, y).
    void expectEveryBall(float pageX, float pageY) {
        for (int picture = 0; picture < RulesPage::Pictures; ++picture) {
            Board board;
            buildPicture(picture, &board);
            for (int row = 0; row < Board::Rows; ++row) {
                for (int column = 0; column < Board::Columns; ++column) {
                    const int32_t code = board.cell(column, row);
                    if (!Board::isBall(code)) {
                        continue;
                    }
                    float x = 0.0f;
                    float y = 0.0f;
                    ASSERT_EQ(RulesPage::ballCentre(picture, column, row, &x, &y), 1);
                    for (float dx : {-14.0f, 0.0f, 13.0f}) {
                        EXPECT_EQ(at(pageX + x + dx, pageY + y + dx), TestPictures::Balls[code])
                            << "picture " << picture << " ball " << column << "," << row;
                    }
                }
            }
        }
    }

    GLTestContext gl{Width, Height};
    TestPictures pictures;
    ScriptedKeys keys;
    OrthoCamera* camera = nullptr;
};

using RulesPageTest = CardFixture<288, 416>;
using VersusRulesPageTest = CardFixture<704, 416>;

// The sky each picture shows its balls against, as the framebuffer keeps it.
bool isSky(uint32_t colour) {
    const int r = static_cast<int>(colour >> 16);
    const int g = static_cast<int>((colour >> 8) & 0xff);
    const int b = static_cast<int>(colour & 0xff);
    return r > 120 && r < 135 && g > 222 && g < 235 && b > 250;
}

}  // namespace

TEST_F(RulesPageTest, EveryPictureShowsItsBallsAndTheSkyBetweenThem) {
    RulesPage page;
    beginFrame();
    page.draw(0.0f, 0.0f, PlayView);
    expectEveryBall(0.0f, 0.0f);
    // The triangle's top row holds its middle ball alone: sky on both sides
    // of it, where a ball of the picture's bottom row stands below.
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_EQ(RulesPage::ballCentre(0, RuleExamples::Left, Board::Rows - 2, &x, &y), 1);
    EXPECT_TRUE(isSky(at(x - 8.0f, y))) << std::hex << at(x - 8.0f, y);
    ASSERT_EQ(RulesPage::ballCentre(0, RuleExamples::Left + 2, Board::Rows - 2, &x, &y), 1);
    EXPECT_TRUE(isSky(at(x + 8.0f, y))) << std::hex << at(x + 8.0f, y);
}

// Where the rolling ball comes to rest it shows faintly: neither the sky
// nor the ball's own colour, but the two mixed.
TEST_F(RulesPageTest, TheRollingBallShowsFaintlyWhereItComesToRest) {
    RulesPage page;
    beginFrame();
    page.draw(0.0f, 0.0f, PlayView);
    const int rolls = RuleExamples::first(RuleExamples::Rolls);
    Board built;
    RuleExamples::build(rolls, &built);
    Board rested;
    RuleExamples::build(rolls, &rested);
    RuleExamples::settle(&rested);
    int faint = 0;
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            const int32_t code = rested.cell(column, row);
            if (!Board::isBall(code) || built.cell(column, row) == code) {
                continue;
            }
            float x = 0.0f;
            float y = 0.0f;
            ASSERT_EQ(RulesPage::ballCentre(rolls, column, row, &x, &y), 1);
            const uint32_t shown = at(x, y);
            EXPECT_NE(shown, TestPictures::Balls[code]);
            EXPECT_FALSE(isSky(shown)) << std::hex << shown;
            // Yellow over the pale sky: red and green up, blue down.
            EXPECT_LT(shown & 0xff, 0xf0u) << std::hex << shown;
            EXPECT_GT(shown >> 16, 0x90u) << std::hex << shown;
            ++faint;
        }
    }
    EXPECT_EQ(faint, 1) << "one ball rolls";
}

// On the play screen F1 shows the keys; Right turns to the rules with the
// game held, Left turns back, F1 closes the card on either page.
TEST_F(RulesPageTest, ThePlayScreensCardTurnsToTheRulesAndBack) {
    GameNode* node = new GameNode();
    node->owner = &keys;
    std::srand(99);
    node->enter();
    node->update(0.0f);
    keys.press(KeyF1);
    node->update(1.0f / 64.0f);
    keys.releaseAll();
    node->update(1.0f / 64.0f);
    ASSERT_EQ(node->cardShown, 1);
    const int column = node->rules.pieceColumn;
    const auto drawn = [&] {
        beginFrame();
        node->draw(0.0f);
    };
    drawn();
    EXPECT_EQ(at(0, 0), TestPictures::KeyCard);

    for (int key : {KeyRight, KeyLeft}) {
        keys.press(key);
        node->update(1.0f / 64.0f);
        node->update(1.0f / 64.0f);  // held: turns once
        keys.releaseAll();
        node->update(1.0f / 64.0f);
        EXPECT_EQ(node->cardPages.page(), CardPages::Rules) << key;
        drawn();
        expectEveryBall(0.0f, 0.0f);
        EXPECT_NE(at(0, 0), TestPictures::KeyCard);
        EXPECT_NE(at(112, -176), TestPictures::Digits[0]) << "the page covers the score";
        EXPECT_EQ(node->rules.pieceColumn, column) << "the pair stays";

        keys.press(key == KeyRight ? KeyLeft : KeyRight);
        node->update(1.0f / 64.0f);
        keys.releaseAll();
        node->update(1.0f / 64.0f);
        EXPECT_EQ(node->cardPages.page(), CardPages::Keys);
        drawn();
        EXPECT_EQ(at(0, 0), TestPictures::KeyCard);
        EXPECT_EQ(node->rules.pieceColumn, column);
    }

    keys.press(KeyRight);
    node->update(1.0f / 64.0f);
    keys.releaseAll();
    keys.press(KeyF1);
    node->update(1.0f / 64.0f);
    keys.releaseAll();
    node->update(1.0f / 64.0f);
    EXPECT_EQ(node->cardShown, 0);
    EXPECT_EQ(node->paused, 0) << "closed from the rules page, the game goes on";
    keys.press(KeyF1);
    node->update(1.0f / 64.0f);
    keys.releaseAll();
    EXPECT_EQ(node->cardPages.page(), CardPages::Keys) << "the card opens on the keys";
    node->leave();
    node->release();
}

// On the title the arrows turn the card, not the first line.
TEST_F(RulesPageTest, TheTitlesCardTurnsWithoutTurningTheFirstLine) {
    TitleNode* node = new TitleNode();
    node->owner = &keys;
    node->enter();
    node->update(0.0f);
    keys.press(KeyF1);
    node->update(0.0f);
    keys.releaseAll();
    node->update(0.0f);
    ASSERT_EQ(node->cardShown, 1);
    keys.press(KeyRight);
    node->update(0.0f);
    keys.releaseAll();
    node->update(0.0f);
    ASSERT_EQ(node->cardPages.page(), CardPages::Rules);
    EXPECT_EQ(node->mode, TitleNode::StartMode);
    beginFrame();
    node->draw(0.0f);
    expectEveryBall(0.0f, 0.0f);

    // Closed with Right still held: the first line waits for a new press.
    keys.press(KeyRight);
    node->update(0.0f);
    EXPECT_EQ(node->cardPages.page(), CardPages::Keys);
    keys.press(KeyF1);
    node->update(0.0f);
    keys.releaseKey(KeyF1);
    node->update(0.0f);
    ASSERT_EQ(node->cardShown, 0);
    EXPECT_EQ(node->mode, TitleNode::StartMode);
    keys.releaseAll();
    node->update(0.0f);
    keys.press(KeyRight);
    node->update(0.0f);
    EXPECT_EQ(node->mode, TitleNode::TimeAttackMode) << "a new press turns the first line";
    node->leave();
    node->release();
}

// In the lesson F1 opens the card on the rules page, the pictures of what
// the lesson teaches, with the step held; Left turns to the keys, and F1
// closes it with the step where it was.
TEST_F(RulesPageTest, TheLessonsCardOpensOnTheRules) {
    LessonNode* node = new LessonNode();
    node->owner = &keys;
    node->enter();
    node->update(1.0f / 64.0f);
    const int column = node->lesson.rules.pieceColumn;
    keys.press(KeyF1);
    node->update(1.0f / 64.0f);
    keys.releaseAll();
    node->update(1.0f / 64.0f);
    ASSERT_EQ(node->cardShown, 1);
    EXPECT_EQ(node->cardPages.page(), CardPages::Rules);
    beginFrame();
    node->draw(0.0f);
    expectEveryBall(0.0f, 0.0f);

    keys.press(KeyLeft);
    node->update(1.0f / 64.0f);
    keys.releaseAll();
    node->update(1.0f / 64.0f);
    EXPECT_EQ(node->cardPages.page(), CardPages::Keys);
    beginFrame();
    node->draw(0.0f);
    EXPECT_EQ(at(0, 0), TestPictures::KeyCard);
    EXPECT_EQ(node->lesson.rules.pieceColumn, column) << "Left turned the card, not the pair";

    keys.press(KeyF1);
    node->update(1.0f / 64.0f);
    keys.releaseAll();
    node->update(1.0f / 64.0f);
    EXPECT_EQ(node->cardShown, 0);
    EXPECT_EQ(node->lesson.stepIndex(), 0);
    EXPECT_EQ(node->lesson.phase(), Lesson::Playing);
    node->leave();
    node->release();
}

// The versus card's second page is the rules page, over the middle of the
// wider view.
TEST_F(VersusRulesPageTest, TheVersusCardTurnsToTheRulesAndBack) {
    VersusNode* node = new VersusNode();
    node->silent = 1;
    node->owner = &keys;
    node->setOpponent(3);
    node->enter();
    node->update(1.0f / 64.0f);
    keys.press(KeyF1);
    node->update(1.0f / 64.0f);
    keys.releaseAll();
    node->update(1.0f / 64.0f);
    ASSERT_EQ(node->cardShown, 1);
    float x = 0.0f;
    float y = 0.0f;
    ASSERT_EQ(RulesPage::ballCentre(0, RuleExamples::Left, Board::Rows - 1, &x, &y), 1);
    beginFrame();
    node->draw(0.0f);
    EXPECT_NE(at(x, y), TestPictures::Balls[0]) << "the versus keys first";

    keys.press(KeyRight);
    node->update(1.0f / 64.0f);
    keys.releaseAll();
    node->update(1.0f / 64.0f);
    EXPECT_EQ(node->cardPages.page(), CardPages::Rules);
    beginFrame();
    node->draw(0.0f);
    expectEveryBall(0.0f, 0.0f);

    keys.press(KeyLeft);
    node->update(1.0f / 64.0f);
    keys.releaseAll();
    node->update(1.0f / 64.0f);
    beginFrame();
    node->draw(0.0f);
    EXPECT_NE(at(x, y), TestPictures::Balls[0]) << "back on the versus keys";
    EXPECT_EQ(node->paused, 1) << "held all along";
    node->leave();
    node->release();
}
