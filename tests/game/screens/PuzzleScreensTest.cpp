// The puzzle screens with real OpenGL: the title's way to them (and to the
// lesson), the select screen's groups and locks, a puzzle played through
// actions to its end, the retry key, and the column of pairs read back from
// the picture.
#include <gtest/gtest.h>

#include <GL/gl.h>

#include <cstdlib>
#include <functional>
#include <string>

#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "core/FileLayer.h"
#include "core/KeyCode.h"
#include "game/records/PuzzleStore.h"
#include "game/records/StatisticsStore.h"
#include "game/rules/PuzzlePlayer.h"
#include "game/screens/PuzzleNode_internal.h"
#include "game/screens/PuzzleSelectNode_internal.h"
#include "game/screens/PuzzleShelf_internal.h"
#include "game/screens/TitleNode_internal.h"
#include "game/screens/VersusNode_internal.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/game/TestPictures.h"
#include "tests/support/GLTestContext.h"

namespace {

constexpr float Frame = PuzzlePlayer::Frame;
const std::string PuzzleFolder = TRIMARBLE_SOURCE_DIR "/data/puzzles";

// Solves kept in memory, each counted.
class MemoryPuzzleBook : public PuzzleBook {
public:
    const PuzzleProgress& progress() override { return kept; }
    void recordSolve(const std::string& name, int pairs) override {
        kept.recordSolve(name, pairs);
        ++solves;
    }
    PuzzleProgress kept;
    int solves = 0;
};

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

class PuzzleScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setupGLState();
        ASSERT_EQ(48, shelf.load(PuzzleFolder));
        shelf.book = &book;
    }
    // A press of a key, let go the next frame.
    template <typename N>
    void tap(N* node, ScriptedKeys::Input input) {
        keys.press(input);
        node->update(Frame);
        keys.releaseAll();
        node->update(Frame);
    }
    void solveGroup(int group, int solved) {
        const int first = shelf.firstOfGroup(group);
        for (int i = 0; i < solved; ++i) {
            book.recordSolve(shelf.name(first + i), shelf.puzzle(first + i).pairs.count);
        }
    }

    GLTestContext gl;
    TestPictures pictures;
    ActionKeys keys;
    MemoryPuzzleBook book;
    PuzzleShelf shelf;
};

// The puzzle screen with the shelf's chosen puzzle entered.
class PuzzlePlayTest : public PuzzleScreensTest {
protected:
    void SetUp() override {
        PuzzleScreensTest::SetUp();
        if (HasFatalFailure() || IsSkipped()) {
            return;
        }
        node = new PuzzleNode();
        node->owner = &keys;
        node->shelf = &shelf;
    }
    void TearDown() override {
        if (node) {
            node->leave();
            node->release();
        }
    }
    void play(int index) {
        shelf.chosen = index;
        node->enter();
        node->update(Frame);  // keys from the last screen let go
    }
    // Plays the puzzle's stored solution through actions, a frame at a time,
    // until it ends; answers the frames it took, or -1 when it never ended.
    int playSolution() {
        const Puzzle& puzzle = shelf.puzzle(shelf.chosen);
        const PuzzlePlayer player(puzzle.solution, puzzle.pairs.count);
        const int most = PuzzlePlayer::FramesPerMove * puzzle.pairs.count;
        for (int frame = 0; frame < most; ++frame) {
            keys.given = player.actions(node->rules);
            node->update(Frame);
            if (node->outcome != PuzzleNode::Playing) {
                keys.given = ActionSet();
                return frame;
            }
        }
        keys.given = ActionSet();
        return -1;
    }
    // Holds Down until the falling pair lands and the well settles.
    void dropWhereItStands() {
        const int dropped = node->rules.pairsDropped;
        keys.holdOnly({KeyDown});
        for (int i = 0; i < 600 && node->rules.pairsDropped == dropped; ++i) {
            node->update(Frame);
        }
        keys.releaseAll();
        for (int i = 0; i < 600 && node->rules.busy; ++i) {
            node->update(Frame);
        }
    }

    PuzzleNode* node = nullptr;
};

int sameWell(const Board& a, const Board& b) {
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            if (a.cell(column, row) != b.cell(column, row)) {
                return 0;
            }
        }
    }
    return 1;
}

}  // namespace

// The title's first line: Right turns from GAME START through TIME ATTACK,
// VERSUS, PUZZLES, HOW TO PLAY and STATISTICS round again; Left from GAME
// START goes round to STATISTICS, the last, then HOW TO PLAY and PUZZLES, and
// confirming each opens its screen. A way whose screen is missing is passed
// over.
TEST_F(PuzzleScreensTest, TheTitleTurnsToEveryWayOfPlayingAndOpensItsScreen) {
    TitleNode* title = new TitleNode();
    VersusNode* versus = new VersusNode();
    versus->silent = 1;
    title->owner = &keys;
    title->versus = versus;
    title->puzzlesOffered = 1;
    title->lessonOffered = 1;
    title->statisticsOffered = 1;
    title->enter();
    title->update(Frame);
    for (int way : {TitleNode::TimeAttackMode, TitleNode::VersusMode, TitleNode::PuzzlesMode,
                    TitleNode::LessonMode, TitleNode::StatisticsMode, TitleNode::StartMode}) {
        tap(title, KeyRight);
        EXPECT_EQ(way, title->mode);
    }
    struct Case {
        int lefts;  // from GAME START
        int mode;
        const char* scene;
    };
    const Case cases[] = {{1, TitleNode::StatisticsMode, "Statistics"},
                          {2, TitleNode::LessonMode, "Lesson"},
                          {3, TitleNode::PuzzlesMode, "PuzzleSelect"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        keys.switches.clear();
        title->mode = TitleNode::StartMode;
        for (int i = 0; i < c.lefts; ++i) {
            tap(title, KeyLeft);
        }
        EXPECT_EQ(c.mode, title->mode);
        EXPECT_TRUE(keys.switches.empty());
        tap(title, KeySpace);
        ASSERT_EQ(1u, keys.switches.size());
        EXPECT_EQ(c.scene, keys.switches[0]);
    }

    // A way whose screen is missing is passed over.
    struct Offered {
        int puzzles, lesson, statistics;
        int afterVersus;
    };
    const Offered offered[] = {
        {0, 1, 1, TitleNode::LessonMode},
        {1, 0, 0, TitleNode::PuzzlesMode},
        {0, 0, 1, TitleNode::StatisticsMode},
        {0, 0, 0, TitleNode::StartMode},
    };
    for (const Offered& o : offered) {
        title->puzzlesOffered = o.puzzles;
        title->lessonOffered = o.lesson;
        title->statisticsOffered = o.statistics;
        title->mode = TitleNode::VersusMode;
        tap(title, KeyRight);
        EXPECT_EQ(o.afterVersus, title->mode)
            << o.puzzles << " " << o.lesson << " " << o.statistics;
    }
    title->leave();
    title->release();
    versus->release();
}

// Group 2 is locked until 8 of group 1 are solved: the cursor may look at it,
// but confirming there plays nothing; Back goes to the title.
TEST_F(PuzzleScreensTest, ALockedGroupCannotBeEntered) {
    PuzzleSelectNode* select = new PuzzleSelectNode();
    select->owner = &keys;
    select->shelf = &shelf;
    struct Case {
        int solvedInGroupOne;
        const char* switched;  // confirming on group 2's first puzzle
    };
    const Case cases[] = {{0, ""}, {7, ""}, {8, "Puzzle"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solvedInGroupOne);
        book.kept = PuzzleProgress();
        solveGroup(1, c.solvedInGroupOne);
        shelf.chosen = 0;
        keys.switches.clear();
        select->enter();
        select->update(Frame);
        // Down three rows to the group's last row, then Right past its end.
        for (int i = 0; i < 3; ++i) {
            tap(select, KeyDown);
        }
        tap(select, KeyPad6);
        tap(select, KeyPad6);
        tap(select, KeyRight);
        ASSERT_EQ(shelf.firstOfGroup(2), select->cursor);
        EXPECT_EQ(2, select->group());
        EXPECT_EQ(c.switched[0] ? 0 : 1, select->shownLocked());
        tap(select, KeySpace);
        if (c.switched[0]) {
            ASSERT_EQ(1u, keys.switches.size());
            EXPECT_EQ(c.switched, keys.switches[0]);
            EXPECT_EQ(shelf.firstOfGroup(2), shelf.chosen);
        } else {
            EXPECT_TRUE(keys.switches.empty()) << "a locked group plays nothing";
        }
    }
    // Backspace, Escape and a controller's Back each go to the title.
    for (ScriptedKeys::Input back :
         {ScriptedKeys::Input(KeyBackspace), ScriptedKeys::Input(KeyEscape),
          ScriptedKeys::Input(ControllerButton::Back)}) {
        keys.switches.clear();
        tap(select, back);
        ASSERT_EQ(1u, keys.switches.size()) << back;
        EXPECT_EQ("Title", keys.switches[0]) << back;
    }
    select->release();
}

// Each group's first and last puzzle, played with its stored solution through
// the actions a player holds, is solved and counted with its pairs; a solve
// with more pairs than kept never replaces the fewest.
TEST_F(PuzzlePlayTest, PlayingAStoredSolutionSolvesThePuzzleAndRecordsIt) {
    for (int group = 1; group <= Puzzle::Groups; ++group) {
        for (int index :
             {shelf.firstOfGroup(group), shelf.firstOfGroup(group) + shelf.groupSize(group) - 1}) {
            SCOPED_TRACE(shelf.name(index));
            play(index);
            const int solves = book.solves;
            ASSERT_GE(playSolution(), 0) << "the puzzle ended";
            EXPECT_EQ(PuzzleNode::Solved, node->outcome);
            EXPECT_EQ(solves + 1, book.solves) << "counted once";
            EXPECT_EQ(shelf.puzzle(index).pairs.count, book.kept.fewestPairs(shelf.name(index)));
            EXPECT_EQ(shelf.puzzle(index).pairs.count, shelf.fewestPairs(index));
        }
    }
    // After the win, Confirm plays the next puzzle of the open group.
    play(0);
    ASSERT_GE(playSolution(), 0);
    tap(node, KeySpace);
    EXPECT_EQ(1, shelf.chosen);
    EXPECT_EQ(PuzzleNode::Playing, node->outcome);
    EXPECT_TRUE(keys.switches.empty());
}

// R starts the puzzle again from its prepared well, in play and after a loss;
// after a loss Confirm does too, and Back goes to the select screen.
TEST_F(PuzzlePlayTest, TheRetryKeyRestartsFromThePreparedWell) {
    for (ScriptedKeys::Input retry :
         {ScriptedKeys::Input(KeyR), ScriptedKeys::Input(ControllerButton::Y)}) {
        // 3-01 deals three pairs: one dropped where it comes in leaves the
        // puzzle in play with a changed well.
        const int index = shelf.firstOfGroup(3);
        play(index);
        const Puzzle& puzzle = shelf.puzzle(index);
        dropWhereItStands();
        ASSERT_EQ(1, node->rules.pairsDropped);
        ASSERT_EQ(PuzzleNode::Playing, node->outcome);
        ASSERT_FALSE(sameWell(node->rules.board, puzzle.well));
        tap(node, retry);
        EXPECT_TRUE(sameWell(node->rules.board, puzzle.well));
        EXPECT_EQ(0, node->rules.pairsDropped);
        EXPECT_EQ(PuzzleNode::Playing, node->outcome);
        EXPECT_EQ(0, book.solves);
    }

    // A puzzle of one pair that a drop where the pair comes in does not
    // solve, as the rules themselves play it.
    int losing = -1;
    const PuzzleMove straightDown;
    for (int i = 0; i < shelf.groupSize(1) && losing < 0; ++i) {
        if (!PuzzlePlayer::solves(shelf.puzzle(i), &straightDown, 1)) {
            losing = i;
        }
    }
    ASSERT_GE(losing, 0);
    play(losing);
    dropWhereItStands();
    for (int i = 0; i < 600 && node->outcome == PuzzleNode::Playing; ++i) {
        node->update(Frame);
    }
    ASSERT_EQ(PuzzleNode::Failed, node->outcome);
    EXPECT_EQ(0, book.solves);
    tap(node, KeySpace);
    EXPECT_EQ(PuzzleNode::Playing, node->outcome);
    EXPECT_TRUE(sameWell(node->rules.board, shelf.puzzle(losing).well));

    for (ScriptedKeys::Input back :
         {ScriptedKeys::Input(KeyBackspace), ScriptedKeys::Input(KeyEscape)}) {
        keys.switches.clear();
        tap(node, back);
        ASSERT_EQ(1u, keys.switches.size()) << back;
        EXPECT_EQ("PuzzleSelect", keys.switches[0]) << back;
    }
}

// Each attempt counts once in the statistics: as it is solved or lost, or
// as it is retried or left after a pair landed; a retry before any pair
// landed was no attempt.
TEST_F(PuzzlePlayTest, EachAttemptIsCountedOnceInTheStatistics) {
    StatisticsStore statistics("", FileLayer::system());
    node->statistics = &statistics;
    auto attempts = [&] { return statistics.statistics().puzzlesAttempted; };
    play(0);
    ASSERT_GE(playSolution(), 0);
    ASSERT_EQ(PuzzleNode::Solved, node->outcome);
    EXPECT_EQ(1, attempts()) << "solved";
    tap(node, KeySpace);
    ASSERT_EQ(1, shelf.chosen);
    EXPECT_EQ(1, attempts()) << "going on to the next puzzle counts no second attempt";
    tap(node, KeyR);
    EXPECT_EQ(1, attempts()) << "retried before a pair landed";

    const int index = shelf.firstOfGroup(3);
    play(index);
    dropWhereItStands();
    ASSERT_EQ(PuzzleNode::Playing, node->outcome);
    tap(node, KeyR);
    EXPECT_EQ(2, attempts()) << "retried after a pair landed";
    dropWhereItStands();
    node->leave();
    EXPECT_EQ(3, attempts()) << "left after a pair landed";
    node->leave();
    EXPECT_EQ(3, attempts()) << "left twice";
    EXPECT_EQ(0, statistics.statistics().endlessGames);
}

// The key card and a window without the focus hold the falling pair where it
// is; closing the card or the focus coming back lets it fall again.
// Over the card the arrows turn it to the rules page and back, and the pair
// stays where it is.
TEST_F(PuzzlePlayTest, TheArrowsTurnTheKeyCardAndLeaveThePairAlone) {
    play(0);
    tap(node, KeyF1);
    ASSERT_EQ(node->cardShown, 1);
    EXPECT_EQ(node->cardPages.page(), CardPages::Keys);
    const int column = node->rules.pieceColumn;
    tap(node, KeyRight);
    EXPECT_EQ(node->cardPages.page(), CardPages::Rules);
    tap(node, KeyLeft);
    EXPECT_EQ(node->cardPages.page(), CardPages::Keys);
    tap(node, KeyLeft);
    EXPECT_EQ(node->cardPages.page(), CardPages::Rules);
    EXPECT_EQ(node->rules.pieceColumn, column);
    tap(node, KeyF1);
    EXPECT_EQ(node->cardShown, 0);
    tap(node, KeyF1);
    EXPECT_EQ(node->cardPages.page(), CardPages::Keys) << "the card opens on the keys";
}

TEST_F(PuzzlePlayTest, TheKeyCardAndALostFocusHoldThePuzzle) {
    // Three seconds: two of the pair's timed drops.
    const int frames = static_cast<int>(3.0f / Frame);
    struct Case {
        const char* what;
        std::function<void()> hold;
        std::function<void()> release;
    };
    const Case cases[] = {
        {"the key card", [&] { tap(node, KeyF1); }, [&] { tap(node, KeyF1); }},
        {"the focus lost", [&] { keys.focus = 0; }, [&] { keys.focus = 1; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play(0);
        c.hold();
        const int row = node->rules.pieceRow;
        for (int i = 0; i < frames; ++i) {
            node->update(Frame);
        }
        EXPECT_EQ(row, node->rules.pieceRow) << "held where it was";
        c.release();
        for (int i = 0; i < frames; ++i) {
            node->update(Frame);
        }
        EXPECT_GT(node->rules.pieceRow, row) << "falling again";
    }
}

// The puzzle's pairs stand in a column right of the well from the start, in
// their own colours (the test pictures' balls are squares of one colour);
// a pair once dropped fades.
TEST_F(PuzzlePlayTest, TheColumnShowsEveryPairInAdvance) {
    OrthoCamera* camera = new OrthoCamera();
    camera->viewportSize.set(288, 416);
    const int index = shelf.firstOfGroup(4);
    play(index);
    const PairList& pairs = shelf.puzzle(index).pairs;
    ASSERT_GE(pairs.count, 2);
    auto drawAndRead = [&](int pair, int side) {
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera->update(0.0f);
        camera->draw(0.0f);
        node->draw(0.0f);
        const float x = PuzzleNode::ColumnX + (side ? 0.5f : -0.5f) * PuzzleNode::ColumnBall;
        return gl.pixel(static_cast<int>(144 + x),
                        static_cast<int>(208 + PuzzleNode::columnY(pair))) >>
               8;
    };
    for (int i = 0; i < pairs.count; ++i) {
        EXPECT_EQ(TestPictures::Balls[pairs.left[i]], drawAndRead(i, 0)) << "pair " << i;
        EXPECT_EQ(TestPictures::Balls[pairs.right[i]], drawAndRead(i, 1)) << "pair " << i;
    }
    EXPECT_EQ(0u, drawAndRead(pairs.count, 0)) << "nothing below the last pair";
    dropWhereItStands();
    EXPECT_NE(TestPictures::Balls[pairs.left[0]], drawAndRead(0, 0)) << "the first pair faded";
    EXPECT_EQ(TestPictures::Balls[pairs.left[1]], drawAndRead(1, 0));
    camera->release();
}

// The puzzle screen guides its pairs as the play screen does: from the first
// frame of a puzzle, for the pair where it stands, and not once it is over.
TEST_F(PuzzlePlayTest, TheGuideFollowsThePuzzlesPairs) {
    play(0);
    ASSERT_EQ(node->guide.shown(), 1);
    LandingGuide expected;
    ASSERT_EQ(expected.predict(node->rules.board, node->rules.piece(), node->rules.currentLeft,
                               node->rules.currentRight),
              1);
    EXPECT_EQ(node->guide.guide.left.column, expected.left.column);
    EXPECT_EQ(node->guide.guide.left.row, expected.left.row);
    EXPECT_EQ(node->guide.guide.right.row, expected.right.row);
    EXPECT_EQ(node->guide.guide.firstClearBalls, expected.firstClearBalls);

    ASSERT_GE(playSolution(), 0);
    EXPECT_EQ(PuzzleNode::Solved, node->outcome);
    EXPECT_EQ(node->guide.shown(), 0) << "nothing falls once it is solved";

    node->showGuide = 0;
    play(0);
    EXPECT_EQ(node->guide.shown(), 0);
}
