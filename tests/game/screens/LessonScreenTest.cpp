// The lesson screen with real OpenGL (the title's way to it is with the
// puzzle screens' test): its steps played through actions, its keys to skip
// and to leave, and the marks and the step's line read back from the
// picture.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "core/KeyCode.h"
#include "game/rules/PuzzlePlayer.h"
#include "game/screens/LessonNode_internal.h"
#include "graphics/Lettering.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/game/TestPictures.h"
#include "tests/support/GLTestContext.h"

namespace {

constexpr float Frame = PuzzlePlayer::Frame;

// Scripted keys, with actions of player 1 given outright on top (a
// PuzzlePlayer's).
class ActionKeys : public ScriptedKeys {
public:
    ActionSet actionsHeld(int player) override {
        return player == 0 ? ScriptedKeys::actionsHeld(0) | given
                           : ScriptedKeys::actionsHeld(player);
    }
    ActionSet given;
};

// The plays that do each step.
const PuzzleMove RightPlays[Lesson::Steps] = {{1, 0}, {5, 1}, {8, 0}, {1, 0}, {4, 0}};

class LessonScreenTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setupGLState();
        node = new LessonNode();
        node->owner = &keys;
        camera = new OrthoCamera();
        camera->viewportSize.set(288, 416);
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
    void enter() {
        node->enter();
        node->update(Frame);  // keys from the title let go
    }
    // A press of a key, let go the next frame.
    template <typename N>
    void tap(N* screen, ScriptedKeys::Input input) {
        keys.press(input);
        screen->update(Frame);
        keys.releaseAll();
        screen->update(Frame);
    }
    // Plays the step shown with the move through actions until the step is
    // no longer played, after a frame with nothing held (what was held as
    // the step started reaches it only once let go); answers 1 when it was
    // done.
    int play(PuzzleMove move) {
        node->update(Frame);
        const PuzzlePlayer player(&move, 1);
        for (int frame = 0; frame < PuzzlePlayer::FramesPerMove; ++frame) {
            keys.given = player.actions(node->lesson.rules);
            node->update(Frame);
            if (node->lesson.phase() != Lesson::Playing) {
                break;
            }
        }
        keys.given = ActionSet();
        return node->lesson.phase() == Lesson::Done;
    }
    // Lets the frames run until the step shown is played again.
    void waitForPlay() {
        for (int frame = 0; frame < 600 && node->lesson.phase() != Lesson::Playing; ++frame) {
            node->update(Frame);
        }
    }
    void drawScreen() {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera->update(0.0f);
        camera->draw(0.0f);
        node->draw(0.0f);
    }
    // The pixel at a view position, 0xRRGGBB.
    uint32_t viewPixel(float x, float y) const {
        return gl.pixel(static_cast<int>(144.0f + x), static_cast<int>(208.0f + y)) >> 8;
    }
    // The lit pixels of the band the step's line is drawn in, a row of the
    // view's pixels a character.
    std::string lineBand() const {
        std::string band;
        for (int y = -6; y <= 6; y += 3) {
            for (int x = -144; x < 144; ++x) {
                band += viewPixel(static_cast<float>(x), LessonNode::LineY + y) ? '#' : '.';
            }
        }
        return band;
    }

    GLTestContext gl;
    TestPictures pictures;
    ActionKeys keys;
    LessonNode* node = nullptr;
    OrthoCamera* camera = nullptr;
};

}  // namespace

// The five steps played right through the actions a player holds: each shows
// WELL DONE, then the next step's line; after the last Confirm goes to the
// title, and not before.
TEST_F(LessonScreenTest, PlayingEachStepRightWalksTheLessonToTheTitle) {
    enter();
    ASSERT_EQ(0, node->lesson.stepIndex());
    std::vector<std::string> bands;
    for (int index = 0; index < Lesson::Steps; ++index) {
        SCOPED_TRACE(index + 1);
        ASSERT_EQ(index, node->lesson.stepIndex());
        ASSERT_EQ(Lesson::Playing, node->lesson.phase());
        drawScreen();
        bands.push_back(lineBand());
        EXPECT_NE(std::string::npos, bands.back().find('#')) << "the line is drawn";
        tap(node, KeySpace);
        EXPECT_TRUE(keys.switches.empty()) << "Confirm does not leave a step";
        ASSERT_EQ(1, play(RightPlays[index]));
        waitForPlay();
    }
    for (int i = 1; i < Lesson::Steps; ++i) {
        EXPECT_NE(bands[i - 1], bands[i]) << "step " << i + 1 << "'s line differs";
    }
    ASSERT_EQ(Lesson::Finished, node->lesson.phase());
    EXPECT_TRUE(keys.switches.empty());
    tap(node, KeySpace);
    ASSERT_EQ(1u, keys.switches.size());
    EXPECT_EQ("Title", keys.switches[0]);
}

// Tab and a controller's X skip a step a press, and the line shown changes
// with it; Backspace, Escape and a controller's Back leave at any time.
TEST_F(LessonScreenTest, SkipGoesOnAndBackLeavesAtAnyTime) {
    enter();
    drawScreen();
    const std::string first = lineBand();
    tap(node, KeyTab);
    EXPECT_EQ(1, node->lesson.stepIndex());
    drawScreen();
    EXPECT_NE(first, lineBand());
    tap(node, ControllerButton::X);
    EXPECT_EQ(2, node->lesson.stepIndex());
    EXPECT_TRUE(keys.switches.empty());

    for (ScriptedKeys::Input back :
         {ScriptedKeys::Input(KeyBackspace), ScriptedKeys::Input(KeyEscape),
          ScriptedKeys::Input(ControllerButton::Back)}) {
        keys.switches.clear();
        tap(node, back);
        ASSERT_EQ(1u, keys.switches.size()) << back;
        EXPECT_EQ("Title", keys.switches[0]) << back;
    }
    // Leaving from a missed try, and from the finished lesson.
    enter();
    ASSERT_EQ(0, play(PuzzleMove{5, 0}));
    ASSERT_EQ(Lesson::Missed, node->lesson.phase());
    keys.switches.clear();
    tap(node, KeyBackspace);
    EXPECT_EQ(std::vector<std::string>{"Title"}, keys.switches);
    for (int i = 0; i < Lesson::Steps; ++i) {
        tap(node, KeyTab);
    }
    ASSERT_EQ(Lesson::Finished, node->lesson.phase());
    keys.switches.clear();
    tap(node, KeyEscape);
    EXPECT_EQ(std::vector<std::string>{"Title"}, keys.switches);
}

// The marks stand where the step asks for balls, in faded colours of the
// balls it wants (the test pictures' balls are squares of one colour), and
// the balls landed on them show in full colour.
TEST_F(LessonScreenTest, TheMarksShowWhereTheBallsGo) {
    enter();
    for (int index : {0, 1}) {
        SCOPED_TRACE(index + 1);
        const LessonStep& step = Lesson::step(index);
        ASSERT_EQ(index, node->lesson.stepIndex());
        drawScreen();
        for (int i = 0; i < step.markCount; ++i) {
            const LessonMark& mark = step.marks[i];
            const uint32_t colour = TestPictures::Balls[mark.colour];
            const uint32_t seen = viewPixel(LessonNode::wellX(mark.column) + 4.0f,
                                            LessonNode::wellY(mark.row) - 4.0f);
            for (int shift : {16, 8, 0}) {
                const uint32_t want = (colour >> shift) & 0xFF;
                const uint32_t got = (seen >> shift) & 0xFF;
                if (want) {
                    EXPECT_GT(got, 40u) << std::hex << seen;
                    EXPECT_LT(got, 200u) << "faded: " << std::hex << seen;
                } else {
                    EXPECT_EQ(0u, got) << std::hex << seen;
                }
            }
        }
        ASSERT_EQ(1, play(RightPlays[index]));
        drawScreen();
        for (int i = 0; i < step.markCount; ++i) {
            const LessonMark& mark = step.marks[i];
            EXPECT_EQ(TestPictures::Balls[mark.colour],
                      viewPixel(LessonNode::wellX(mark.column) + 4.0f,
                                LessonNode::wellY(mark.row) - 4.0f))
                << "the landed ball in full colour";
        }
        waitForPlay();
    }
}

// Every step's line fits the view at a size still read easily.
TEST_F(LessonScreenTest, EveryLineFitsTheView) {
    enter();
    Ref<Lettering> small(new Lettering(LetteringFont::Small));
    ASSERT_EQ(1, small->isReady());
    for (int index = 0; index < Lesson::Steps; ++index) {
        SCOPED_TRACE(Lesson::step(index).line);
        ASSERT_EQ(index, node->lesson.stepIndex());
        const float scale = node->lineScale();
        EXPECT_LE(small->width(Lesson::step(index).line) * scale, LessonNode::LineRoom + 0.01f);
        EXPECT_GE(scale, 0.8f);
        tap(node, KeyTab);
    }
}

// The key card and a window without the focus hold the lesson's pair.
TEST_F(LessonScreenTest, TheKeyCardAndALostFocusHoldTheLesson) {
    const int frames = static_cast<int>(3.0f / Frame);  // two of the pair's timed drops
    for (int lostFocus : {0, 1}) {
        SCOPED_TRACE(lostFocus ? "the focus lost" : "the key card");
        enter();
        if (lostFocus) {
            keys.focus = 0;
        } else {
            tap(node, KeyF1);
        }
        for (int i = 0; i < frames; ++i) {
            node->update(Frame);
        }
        EXPECT_EQ(0, node->lesson.rules.pieceRow) << "held where it was";
        keys.focus = 1;
        if (!lostFocus) {
            tap(node, KeyF1);
        }
        for (int i = 0; i < frames; ++i) {
            node->update(Frame);
        }
        EXPECT_GT(node->lesson.rules.pieceRow, 0) << "falling again";
    }
}
