// The owner of the game's screens: what it builds, in which order the
// program meets the scenes, what a playback comes to, and that every node it
// made (the title's demo game too) is gone with it.
#include "game/screens/GameScreens.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>

#include "app/ApplicationBase.h"
#include "app/GLState.h"
#include "app/Scene.h"
#include "core/FileLayer.h"
#include "core/KeyCode.h"
#include "core/Node.h"
#include "core/RefCounted.h"
#include "game/records/ScoreFile.h"
#include "game/records/ScoreStore.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/ScreenViews_internal.h"
#include "game/screens/TitleNode_internal.h"
#include "game/screens/VersusNode_internal.h"
#include "tests/game/MemoryScoreBook.h"
#include "tests/game/ScriptedGame.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/GameData.h"
#include "tests/support/TempDir.h"

namespace {

constexpr float GameFrame = 1.0f / 64.0f;
constexpr float TitleStep = 0.25f;

// The scene table and switches of the real program, without a window: no
// key is ever held.
class WindowlessApplication : public ApplicationBase {};

class GameScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        useCommittedData();
        setupGLState();
    }

    const char* currentName() const {
        Scene* current = app->getCurrentScene();
        return current ? current->getName() : "";
    }

    GLTestContext gl;
    Ref<WindowlessApplication> app{new WindowlessApplication()};
};

// How the program starts: with and without a recording to play back.
TEST_F(GameScreensTest, BuildsEachScreenOnceAndStartsOnTheRightOne) {
    Replay recording;
    struct Case {
        const char* name;
        const Replay* playback;
        bool hasTitle;
        const char* firstScene;
        ViewSize firstView;
    };
    const Case cases[] = {
        {"live", nullptr, true, "Title", TitleView},
        {"playback", &recording, false, "Game", PlayView},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        app.reset(new WindowlessApplication());
        ScreenProfile profile;
        profile.playback = c.playback;
        GameScreens screens(profile);
        EXPECT_EQ(screens.gameScene(), nullptr) << "nothing is built before build()";
        EXPECT_EQ(screens.firstView().width, c.firstView.width);
        EXPECT_EQ(screens.firstView().height, c.firstView.height);

        ASSERT_EQ(screens.build(), 1);
        EXPECT_EQ(screens.build(), 0) << "built once";
        ASSERT_NE(screens.gameScene(), nullptr);
        ASSERT_NE(screens.gameNode(), nullptr);
        EXPECT_STREQ(screens.gameScene()->getName(), "Game");
        EXPECT_EQ(screens.titleScene() != nullptr, c.hasTitle);
        EXPECT_EQ(screens.titleNode() != nullptr, c.hasTitle);
        if (c.hasTitle) {
            EXPECT_STREQ(screens.titleScene()->getName(), "Title");
        }

        ASSERT_EQ(screens.addTo(*app), 1);
        EXPECT_STREQ(currentName(), c.firstScene);
        EXPECT_EQ(app->findScene("Game"), screens.gameScene());
        EXPECT_EQ(app->findScene("Title"), screens.titleScene());
        // The application's references go before the screens'.
        app.reset();
    }
}

// A playback runs through the application's own frames until the program
// is told to end, and its end comes back as a value that outlives the
// screens.
TEST_F(GameScreensTest, APlaybackEndsTheRunAndItsResultComesBackByValue) {
    int ended = 0;
    // A seed whose scripted game scores, so that a result of zeros shows.
    const Replay recording = playScriptedGame(25, GameFrame, 40000, &ended);
    ASSERT_EQ(ended, 1);
    ASSERT_GT(recording.finalScore, 0);

    GameResult result;
    {
        ScreenProfile profile;
        profile.playback = &recording;
        GameScreens screens(profile);
        EXPECT_EQ(screens.result().score, 0) << "nothing built, nothing played";
        ASSERT_EQ(screens.build(), 1);
        ASSERT_EQ(screens.addTo(*app), 1);
        const GameResult start = screens.result();
        EXPECT_EQ(start.score, 0);
        EXPECT_EQ(screens.playbackDone(), 0);

        size_t frames = 0;
        while (app->updateFrame(GameFrame)) {
            ASSERT_LE(++frames, recording.frameDts.size()) << "the run outlived the recording";
        }
        EXPECT_EQ(screens.playbackDone(), 1);
        result = screens.result();
        EXPECT_NE(result.wellDigest, start.wellDigest) << "the well filled up";
        app.reset();
    }
    EXPECT_EQ(result.score, recording.finalScore);
    EXPECT_EQ(result.wellDigest, recording.wellDigest);
}

// A recorded match starts the program on the versus screen and ends it when
// its frames are used, at the match's end: the result is the match's.
TEST_F(GameScreensTest, APlayedBackMatchRunsOnTheVersusScreenToItsEnd) {
    Replay recording;
    {
        // The left player drops every pair at once, and loses soon.
        ScriptedKeys keys;
        Ref<VersusNode> live(new VersusNode());
        live->silent = 1;
        live->owner = &keys;
        live->setOpponent(5);
        live->enter();
        keys.press(KeyDown);
        for (int frame = 0; frame < 60 * 60 * 20 && !live->match.matchOver(); ++frame) {
            if (live->match.gameOver()) {
                // The banner, then a confirm that starts the next game.
                keys.releaseAll();
                for (int i = 0; i < 90; ++i) {
                    live->update(GameFrame);
                }
                keys.press(KeySpace);
                live->update(GameFrame);
                keys.releaseAll();
                keys.press(KeyDown);
            }
            live->update(GameFrame);
        }
        ASSERT_TRUE(live->match.matchOver());
        recording = live->recording();
        live->leave();
    }
    ASSERT_TRUE(recording.isVersus());
    GameResult result;
    {
        ScreenProfile profile;
        profile.playback = &recording;
        GameScreens screens(profile);
        ASSERT_EQ(screens.build(), 1);
        EXPECT_EQ(screens.firstView().width, VersusScreenView.width);
        EXPECT_EQ(screens.gameScene(), nullptr) << "a match's playback needs no solo screen";
        ASSERT_EQ(screens.addTo(*app), 1);
        EXPECT_STREQ(currentName(), "Versus");
        size_t frames = 0;
        while (app->updateFrame(GameFrame)) {
            ASSERT_LE(++frames, recording.frameDts.size()) << "the run outlived the recording";
        }
        EXPECT_EQ(screens.playbackDone(), 1);
        result = screens.result();
        app.reset();
    }
    EXPECT_EQ(result.score, recording.finalScore);
    EXPECT_EQ(result.wellDigest, recording.wellDigest);
}

// Every node the screens made goes with them: the title's and the play
// screen's, and the demo game the title made while idle.
TEST_F(GameScreensTest, EveryNodeGoesWithTheScreensTheTitlesDemoToo) {
    int ended = 0;
    MemoryScoreBook book;
    book.best = playScriptedGame(2024, GameFrame, 40000, &ended);
    ASSERT_EQ(ended, 1);
    ScoreEntry best;
    best.score = book.best.finalScore;
    book.kept.add(best);
    book.hasBest = 1;

    const int before = Node::liveCount();
    {
        ScreenProfile profile;
        profile.scores = &book;
        std::unique_ptr<GameScreens> screens(new GameScreens(profile));
        ASSERT_EQ(screens->build(), 1);
        const int built = Node::liveCount();
        EXPECT_GE(built - before, 13) << "six nodes a screen, and the play screen's watch";
        ASSERT_EQ(screens->addTo(*app), 1);
        ASSERT_STREQ(currentName(), "Title");
        for (float idle = 0.0f; idle <= TitleNode::DemoAfterIdle; idle += TitleStep) {
            ASSERT_EQ(app->updateFrame(TitleStep), 1);
        }
        ASSERT_EQ(screens->titleNode()->demoShown(), 1);
        EXPECT_EQ(Node::liveCount(), built + 1) << "the demo's game";
        app.reset();
        screens.reset();
        EXPECT_EQ(Node::liveCount(), before);
    }
}

// A game over while another copy of the game holds the scores' lock: the
// frames go on, whichever screen shows, and one of them saves the game once
// the lock is free.
TEST_F(GameScreensTest, TheFramesGiveAWaitingSaveItsNextTry) {
    TempDir dir;
    const std::string path = dir.file("scores");
    ScoreStore store(path, FileLayer::system());
    store.load();
    ScreenProfile profile;
    profile.scores = &store;
    GameScreens screens(profile);
    ASSERT_EQ(screens.build(), 1);
    ASSERT_EQ(screens.addTo(*app), 1);

    int other = open((path + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_EQ(0, flock(other, LOCK_EX | LOCK_NB));
    ASSERT_EQ(1, store.record(ScoreEntry{700, 2, 20, 20261215}));
    for (int frame = 0; frame < 30; ++frame) {
        ASSERT_EQ(app->updateFrame(GameFrame), 1);
    }
    EXPECT_NE(0, access(path.c_str(), F_OK)) << "written under another's lock";
    EXPECT_EQ(1, store.retrySaving(0.0f)) << "the save still waits";
    close(other);
    ASSERT_EQ(app->updateFrame(GameFrame), 1);
    EXPECT_EQ(0, store.retrySaving(0.0f));
    ScoreTable saved;
    ASSERT_EQ(ScoresRead, parseScores(contents(path), &saved));
    ASSERT_EQ(1, saved.count());
    EXPECT_EQ(700, saved.entry(0).score);
    app.reset();
}

}  // namespace
