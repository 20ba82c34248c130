// The versus screen driven by scripted keys and controllers with scripted
// frame times, drawn into a real OpenGL context: the computer plays its well,
// two people play theirs apart, a pause stops both, the match goes from game
// to game to its end, and a recorded match plays back the same.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <sstream>
#include <string>

#include "core/FileLayer.h"
#include "core/KeyCode.h"
#include "game/records/StatisticsStore.h"
#include "game/records/VersusResults.h"
#include "game/screens/VersusNode_internal.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/GameData.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
// Far more frames than any match needs at these levels.
constexpr int MaxFrames = 60 * 60 * 30;

class CountingBook : public VersusBook {
public:
    const VersusTally& tally() override { return kept; }
    void recordMatch(int level, int won) override {
        (won ? kept.wins : kept.losses)[level] += 1;
        ++results;
    }
    VersusTally kept;
    int results = 0;
};

// Both wells, both pairs and both meters, one line a side.
std::string stateOf(const VersusNode& node) {
    std::ostringstream out;
    for (int side = 0; side < 2; ++side) {
        const PlayRules& rules = node.match.rules(side);
        out << "side " << side << ": pair " << rules.currentLeft << rules.currentRight << " at "
            << rules.pieceColumn << "," << rules.pieceRow << " score " << rules.score << " void "
            << node.match.pendingVoid(side) << " well " << std::hex << wellDigest(rules.board)
            << std::dec << "\n";
    }
    return out.str();
}

class VersusNodeTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        useCommittedData();
        std::srand(77);
        node = new VersusNode();
        node->silent = 1;
        node->owner = &keys;
        node->results = &book;
        node->statistics = &statistics;
    }
    void TearDown() override {
        if (node) {
            node->leave();
            node->release();
        }
    }

    void frame() {
        ASSERT_EQ(node->update(Frame), 1);
        ASSERT_EQ(node->draw(Frame), 1);
    }
    // Frames until the current game is over; the frames it took.
    int playGame() {
        int frames = 0;
        while (!node->match.gameOver() && frames < MaxFrames) {
            frame();
            ++frames;
        }
        return frames;
    }
    // A press of Space, held for a few frames and let go.
    void confirm() {
        keys.press(KeySpace);
        for (int i = 0; i < 3; ++i) {
            frame();
        }
        keys.releaseKey(KeySpace);
        frame();
    }
    // Past the banner, then a confirm.
    void nextGame() {
        for (float t = 0.0f; t <= VersusNode::BannerPause; t += Frame) {
            frame();
        }
        confirm();
    }

    GLTestContext gl;
    ScriptedKeys keys;
    CountingBook book;
    StatisticsStore statistics{"", FileLayer::system()};
    VersusNode* node = nullptr;
};

// Nobody at the keys: the computer lands its pairs, the player's well fills
// and the computer takes the match, 2 - 0, which is counted once.
TEST_F(VersusNodeTest, TheComputerBeatsAPlayerWhoPressesNothing) {
    node->setOpponent(3);
    node->enter();
    const int firstGame = playGame();
    ASSERT_LT(firstGame, MaxFrames) << "the first game never ended";
    EXPECT_EQ(1, node->match.gameResult(0));
    EXPECT_GT(node->match.rules(1).pairsDropped, 5);
    EXPECT_TRUE(node->match.rules(0).gameOver);
    nextGame();
    EXPECT_FALSE(node->match.gameOver()) << "the confirm started the second game";
    const int secondGame = playGame();
    ASSERT_LT(secondGame, MaxFrames) << "the second game never ended";
    ASSERT_TRUE(node->match.matchOver());
    EXPECT_EQ(1, node->match.matchWinner());
    // The statistics count the match once, with the time its games ran (and
    // the few frames of the second game under the confirm that started it):
    // the second of the banner between them is no play.
    EXPECT_EQ(1, statistics.statistics().versusMatches);
    EXPECT_GE(statistics.statistics().secondsPlayed,
              std::lround((firstGame + secondGame) * static_cast<double>(Frame)));
    EXPECT_LE(statistics.statistics().secondsPlayed,
              std::lround((firstGame + secondGame + 4) * static_cast<double>(Frame)));
    EXPECT_EQ(2, node->match.gamesWon(1));
    EXPECT_EQ(1, book.results);
    EXPECT_EQ(1, book.kept.losses[3]);
    for (int i = 0; i < 120; ++i) {
        frame();
    }
    EXPECT_EQ(1, book.results) << "a match is counted once";
    node->leave();
    EXPECT_EQ(1, statistics.statistics().versusMatches) << "leaving after the end adds none";
    EXPECT_EQ(0, statistics.statistics().endlessGames);
}

// Between two players each well answers its own player only: the left well
// the second player's, the right well the first player's, on keyboard or
// controller.
TEST_F(VersusNodeTest, TwoPlayersDriveTheirOwnWellsApart) {
    node->setOpponent(VersusNode::TwoPlayers);
    node->enter();
    struct Case {
        const char* name;
        ScriptedKeys::Input input;
        int player;  // the controller's player, for buttons
        int side;    // the well that must move
    };
    const Case cases[] = {
        {"first player's controller", ControllerButton::DpadLeft, 0, 1},
        {"second player's controller", ControllerButton::DpadLeft, 1, 0},
        {"the arrows", KeyLeft, 0, 1},
        {"the letters", KeyA, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->enter();
        frame();
        const int columns[2] = {node->match.rules(0).pieceColumn, node->match.rules(1).pieceColumn};
        if (c.input.button != ControllerButton::Count) {
            keys.pressButton(c.input.button, c.player);
        } else {
            keys.press(c.input);
        }
        frame();
        keys.releaseAll();
        frame();
        EXPECT_LT(node->match.rules(c.side).pieceColumn, columns[c.side]);
        EXPECT_EQ(node->match.rules(1 - c.side).pieceColumn, columns[1 - c.side]);
    }
}

// A pause, or the window losing the focus, stops both wells and the
// computer; P again resumes.
TEST_F(VersusNodeTest, APauseOrALostFocusStopsBothWells) {
    node->setOpponent(5);
    node->enter();
    for (int i = 0; i < 200; ++i) {
        frame();
    }
    for (const char* how : {"P", "focus"}) {
        SCOPED_TRACE(how);
        if (std::string(how) == "P") {
            keys.press(KeyP);
            frame();
            keys.releaseAll();
        } else {
            keys.focus = 0;
            frame();
            keys.focus = 1;
        }
        ASSERT_EQ(1, node->paused);
        const std::string before = stateOf(*node);
        for (int i = 0; i < 300; ++i) {
            frame();
        }
        EXPECT_EQ(before, stateOf(*node));
        EXPECT_EQ(Node::Still, node->secondsUntilChange()) << "a paused match waits for a key";
        keys.press(KeyP);
        frame();
        keys.releaseAll();
        EXPECT_EQ(0, node->paused);
        EXPECT_EQ(0.0f, node->secondsUntilChange());
        for (int i = 0; i < 120; ++i) {
            frame();
        }
        EXPECT_NE(before, stateOf(*node)) << "the match goes on after the pause";
    }
}

// After the match: play again starts afresh; title leaves for the title.
TEST_F(VersusNodeTest, AfterTheMatchPlayAgainOrGoBackToTheTitle) {
    for (int again : {1, 0}) {
        SCOPED_TRACE(again ? "play again" : "title");
        node->setOpponent(4);
        node->enter();
        keys.switches.clear();
        // The player drops every pair at once and loses soon.
        keys.holdOnly({KeyDown});
        playGame();
        nextGame();
        keys.holdOnly({KeyDown});
        playGame();
        keys.releaseAll();
        frame();
        ASSERT_TRUE(node->match.matchOver());
        if (!again) {
            // Down was held through the match's end, which turns nothing:
            // a frame with it let go, then a fresh press turns the choice.
            frame();
            EXPECT_EQ(0, node->choice);
            keys.press(KeyDown);
            frame();
            keys.releaseAll();
            EXPECT_EQ(1, node->choice);
        }
        nextGame();
        if (again) {
            EXPECT_FALSE(node->match.matchOver());
            EXPECT_EQ(0, node->match.gamesWon(1));
            EXPECT_TRUE(keys.switches.empty());
        } else {
            ASSERT_EQ(1u, keys.switches.size());
            EXPECT_EQ("Title", keys.switches[0]);
        }
    }
}

// A match recorded live, the computer's keys and a pause included, plays
// back to the same wells, scores and games won through a fresh screen.
TEST_F(VersusNodeTest, ARecordedMatchPlaysBackTheSame) {
    for (int opponent : {2, VersusNode::TwoPlayers}) {
        SCOPED_TRACE(opponent);
        node->setOpponent(opponent);
        node->enter();
        for (int i = 0; i < 90; ++i) {
            frame();
        }
        keys.press(KeyP);  // a pause in the middle
        for (int i = 0; i < 30; ++i) {
            frame();
        }
        keys.releaseAll();
        frame();
        keys.press(KeyP);
        frame();
        keys.releaseAll();
        keys.press(KeyRight);  // the first player moves a little
        for (int i = 0; i < 20; ++i) {
            frame();
        }
        // Then the people drop every pair at once, so the games end soon;
        // the second player along the left wall, so the wells differ.
        for (int game = 0; game < 5 && !node->match.matchOver(); ++game) {
            if (game > 0) {
                nextGame();
            }
            keys.holdOnly({KeyDown, KeyS, KeyA});
            playGame();
            keys.releaseAll();
        }
        ASSERT_TRUE(node->match.matchOver());
        const Replay recorded = node->recording();
        ASSERT_TRUE(recorded.isVersus());
        EXPECT_EQ(opponent, recorded.mode & Replay::OpponentMask);
        EXPECT_EQ(versusWellDigest(node->match), recorded.wellDigest);

        Ref<VersusNode> played(new VersusNode());
        ScriptedKeys nobody;
        StatisticsStore playedStatistics("", FileLayer::system());
        played->silent = 1;
        played->owner = &nobody;
        played->showGuide = 0;  // recorded with the guide, played back without
        played->statistics = &playedStatistics;
        played->setPlayback(&recorded);
        played->enter();
        while (!played->playbackDone()) {
            ASSERT_EQ(1, played->update(0.5f));  // the dt comes from the recording
        }
        EXPECT_EQ(stateOf(*node), stateOf(*played));
        EXPECT_EQ(recorded.wellDigest, versusWellDigest(played->match));
        EXPECT_EQ(node->match.gamesWon(0), played->match.gamesWon(0));
        EXPECT_EQ(node->match.gamesWon(1), played->match.gamesWon(1));
        played->leave();
        EXPECT_TRUE(playedStatistics.statistics() == Statistics()) << "a playback counts nothing";
    }
    EXPECT_EQ(2, statistics.statistics().versusMatches) << "each live match counted";
}

// The guide shows over the wells people play: the left one against the
// computer, both between two players; never over the computer's.
TEST_F(VersusNodeTest, TheGuideShowsOverTheWellsPeoplePlay) {
    struct Case {
        int opponent;
        int showGuide;
        int left, right;
    };
    const Case cases[] = {{3, 1, 1, 0}, {VersusNode::TwoPlayers, 1, 1, 1}, {3, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.opponent) + " guide " + std::to_string(c.showGuide));
        node->setOpponent(c.opponent);
        node->showGuide = c.showGuide;
        node->enter();
        for (int i = 0; i < 5; ++i) {
            frame();
        }
        EXPECT_EQ(node->guided(0), c.left);
        EXPECT_EQ(node->guided(1), c.right);
        EXPECT_EQ(node->guides[0].shown(), c.left);
        EXPECT_EQ(node->guides[1].shown(), c.right);
        if (c.left) {
            EXPECT_EQ(node->guides[0].guide.left.row, 10) << "an empty well: the floor";
            EXPECT_EQ(node->guides[0].guide.left.column, node->match.rules(0).pieceColumn);
        }
        node->leave();
    }
}

}  // namespace
