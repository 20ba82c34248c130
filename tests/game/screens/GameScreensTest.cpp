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
#include <vector>

#include "app/ApplicationBase.h"
#include "app/FrameLoop_internal.h"
#include "app/GLState.h"
#include "app/Scene.h"
#include "core/FileLayer.h"
#include "core/KeyCode.h"
#include "core/Node.h"
#include "core/RefCounted.h"
#include "game/records/ReplayFile.h"
#include "game/records/ScoreFile.h"
#include "game/records/ScoreStore.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/ScreenViews_internal.h"
#include "game/screens/SoundControlNode_internal.h"
#include "game/screens/TitleNode_internal.h"
#include "game/screens/VersusNode_internal.h"
#include "tests/game/MemoryScoreBook.h"
#include "tests/game/ScriptedGame.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/FolderFiles.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/GameData.h"
#include "tests/support/ScriptedFrameHost.h"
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
        // The lesson comes with the title, which offers it; Escape leaves it.
        EXPECT_EQ(screens.lessonScene() != nullptr, c.hasTitle);
        EXPECT_EQ(screens.lessonNode() != nullptr, c.hasTitle);
        if (c.hasTitle) {
            EXPECT_STREQ(screens.titleScene()->getName(), "Title");
            EXPECT_STREQ(screens.lessonScene()->getName(), "Lesson");
            EXPECT_EQ(screens.lessonScene()->quitGoesBack, 1);
            EXPECT_EQ(screens.titleNode()->lessonOffered, 1);
        }

        ASSERT_EQ(screens.addTo(*app), 1);
        EXPECT_STREQ(currentName(), c.firstScene);
        EXPECT_EQ(app->findScene("Game"), screens.gameScene());
        EXPECT_EQ(app->findScene("Title"), screens.titleScene());
        EXPECT_EQ(app->findScene("Lesson"), screens.lessonScene());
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

// --time-attack starts the program in a time-attack game on the play
// screen; a recorded time-attack game plays back as one, to the recording's
// score and well, through a play screen told nothing but the recording.
TEST_F(GameScreensTest, TimeAttackStartsAtOnceAndPlaysBackAgainstItsClock) {
    {
        ScreenProfile profile;
        profile.startTimeAttack = 1;
        GameScreens screens(profile);
        EXPECT_EQ(screens.firstView().height, PlayView.height);
        ASSERT_EQ(screens.build(), 1);
        ASSERT_NE(screens.titleNode(), nullptr) << "the title is there for after the game";
        ASSERT_EQ(screens.addTo(*app), 1);
        EXPECT_STREQ(currentName(), "Game");
        ASSERT_EQ(1, app->updateFrame(GameFrame));
        EXPECT_EQ(1, screens.gameNode()->rules.timeLimited);
        EXPECT_STREQ("3:00", screens.gameNode()->clockLine());
        app.reset();
    }

    int ended = 0;
    const Replay recording = playScriptedGame(25, GameFrame, 40000, &ended, 1);
    ASSERT_EQ(ended, 1);
    ASSERT_EQ(Replay::TimeAttackMode, recording.mode);
    app.reset(new WindowlessApplication());
    GameResult result;
    {
        ScreenProfile profile;
        profile.playback = &recording;
        GameScreens screens(profile);
        ASSERT_EQ(screens.build(), 1);
        ASSERT_EQ(screens.addTo(*app), 1);
        EXPECT_STREQ(currentName(), "Game");
        size_t frames = 0;
        while (app->updateFrame(GameFrame)) {
            ASSERT_LE(++frames, recording.frameDts.size()) << "the run outlived the recording";
        }
        EXPECT_EQ(1, screens.gameNode()->rules.timeLimited);
        EXPECT_EQ(1, screens.gameNode()->rules.gameOver);
        result = screens.result();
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

// --- in the frame loop ---

// The program's keys and focus as a scripted window gives them: held keys
// through the default bindings, and the focus lost while hidden.
class HostedApplication : public ApplicationBase {
public:
    explicit HostedApplication(ScriptedFrameHost& host) : host(host) {}
    int isKeyDown(int code) override { return host.keyHeld(code); }
    int hasFocus() override { return host.isShown(); }

private:
    ScriptedFrameHost& host;
};

class GameScreensLoopTest : public GameScreensTest {
protected:
    using Kind = ScriptedFrameHost::Kind;
    // A message of the script: its second, what it does, and its key.
    struct Timed {
        double at;
        Kind kind;
        int key;
    };

    // Takes the messages due now, as the loop's pump would, and runs a frame.
    void frame() {
        for (int i = 0; i < 4; ++i) {
            ASSERT_EQ(host.pumpMessage(), 1);
        }
        ASSERT_EQ(hosted->updateFrame(GameFrame), 1);
    }
    int runLoop() {
        FrameLoop loop(*hosted, host, host.clock);
        return loop.run();
    }

    ScriptedFrameHost host{GameFrame};
    Ref<HostedApplication> hosted{new HostedApplication(host)};
};

// What each screen tells the frame loop: the title always changes (its
// backdrop drifts and its choice blinks), the play screen only while the
// game runs. Paused, with or without the key card, it stands still, and a
// volume note over the pause gives the time until its fade.
TEST_F(GameScreensLoopTest, OnlyAPausedGameStandsStillAndANoteOverItSaysWhenItFades) {
    GameScreens screens{ScreenProfile()};
    ASSERT_EQ(screens.build(), 1);
    ASSERT_EQ(screens.addTo(*hosted), 1);
    // Each step's messages come at once, before its frame.
    struct Step {
        const char* what;
        std::vector<Timed> messages;
        bool still;
        bool deadline;  // a time until the next change, not 0 and not Still
    };
    const Step title = {"the title", {}, false, false};
    const Step steps[] = {
        {"a game running", {}, false, false},
        {"P pauses it", {{0, Kind::KeyDown, KeyP}}, true, false},
        {"P let go", {{0, Kind::KeyUp, KeyP}}, true, false},
        {"F1 shows the key card", {{0, Kind::KeyDown, KeyF1}}, true, false},
        {"F1 let go", {{0, Kind::KeyUp, KeyF1}}, true, false},
        {"F1 closes the card, the pause stays", {{0, Kind::KeyDown, KeyF1}}, true, false},
        {"a volume key under the pause", {{0, Kind::KeyDown, KeyMinus}}, false, true},
        {"let go", {{0, Kind::KeyUp, KeyMinus}, {0, Kind::KeyUp, KeyF1}}, false, true},
        {"P resumes under the note", {{0, Kind::KeyDown, KeyP}}, false, false},
    };
    for (int i = 0; i < 3; ++i) {
        frame();
        EXPECT_EQ(hosted->secondsUntilChange(), 0.0f) << title.what;
    }
    ASSERT_EQ(hosted->switchScene("Game"), 1);
    for (const Step& step : steps) {
        for (const Timed& message : step.messages) {
            host.send(host.seconds(), message.kind, message.key);
        }
        frame();
        const float until = hosted->secondsUntilChange();
        if (step.still) {
            EXPECT_EQ(until, Node::Still) << step.what;
        } else if (step.deadline) {
            EXPECT_GT(until, 0.0f) << step.what;
            EXPECT_LE(until, SoundControlNode::NoteSeconds - SoundControlNode::NoteFadeSeconds)
                << step.what;
        } else {
            EXPECT_EQ(until, 0.0f) << step.what;
        }
    }
    EXPECT_EQ(screens.gameNode()->paused, 0);
    hosted.reset();
}

// A game paused for an hour, by P or by hiding its window, in the real
// screens and the real frame loop: nothing is drawn and no frame recorded
// while it waits, the hour reaches no frame's dt and no timer of the game,
// the game goes on after P, and its recording is one the file keeps and
// plays back to the same game.
TEST_F(GameScreensLoopTest, AnHourAwayCostsNoFrameAndTheRecordingPlaysBackTheSame) {
    constexpr double Hour = 3600.0;
    struct Case {
        const char* what;
        std::vector<Timed> script;
        double end;  // the close request; five seconds of the game before it
    };
    const Case cases[] = {
        {"paused with P",
         {{2.0, Kind::KeyDown, KeyP},
          {2.1, Kind::KeyUp, KeyP},
          {2.0 + Hour, Kind::KeyDown, KeyP},
          {2.1 + Hour, Kind::KeyUp, KeyP}},
         5.0 + Hour},
        {"hidden, then shown and P",
         {{2.0, Kind::Hide, 0},
          {2.0 + Hour, Kind::Show, 0},
          {2.5 + Hour, Kind::KeyDown, KeyP},
          {2.6 + Hour, Kind::KeyUp, KeyP}},
         5.5 + Hour},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host = ScriptedFrameHost(GameFrame);
        hosted.reset(new HostedApplication(host));
        std::srand(31);
        GameScreens screens{ScreenProfile()};
        ASSERT_EQ(screens.build(), 1);
        ASSERT_EQ(screens.addTo(*hosted), 1);
        ASSERT_EQ(hosted->switchScene("Game"), 1);
        for (const Timed& message : c.script) {
            host.send(message.at, message.kind, message.key);
        }
        host.send(c.end, Kind::Close);
        EXPECT_EQ(runLoop(), 1);

        const GameNode* game = screens.gameNode();
        const Replay& recording = game->recording();
        const double played = 5.0;  // seconds the game ran; the rest it waited
        const size_t most = static_cast<size_t>(played / GameFrame) + 16;
        EXPECT_LE(recording.frameDts.size(), most) << "frames recorded";
        EXPECT_LE(static_cast<size_t>(host.presented), most) << "frames presented";
        EXPECT_EQ(game->paused, 0) << "P resumed the game";
        EXPECT_NEAR(game->clock, played, 0.1) << "the game's own time, without the hour";
        for (size_t i = 0; i < recording.frameDts.size(); ++i) {
            ASSERT_LE(recording.frameDts[i], GameFrame + 1e-5f) << "frame " << i;
        }
        Replay kept;
        ASSERT_EQ(decodeReplay(encodeReplay(recording), &kept), ReplayRead)
            << "the recording is one the file keeps";

        Ref<GameNode> again(new GameNode());
        again->silent = 1;
        again->setPlayback(&kept);
        again->enter();
        while (!again->playbackDone()) {
            ASSERT_EQ(again->update(GameFrame), 1);
        }
        EXPECT_EQ(again->rules.score, game->rules.score);
        EXPECT_EQ(wellDigest(again->rules.board), wellDigest(game->rules.board));
        EXPECT_EQ(again->rules.pieceColumn, game->rules.pieceColumn);
        EXPECT_EQ(again->rules.pieceRow, game->rules.pieceRow);
        EXPECT_EQ(again->rules.fallTimer, game->rules.fallTimer);
        EXPECT_EQ(again->clock, game->clock);
        again->leave();
        hosted.reset();
    }
}

// The title changes by itself every frame: seen, it is drawn every frame
// and the loop never waits; hidden, nothing is drawn and the loop waits.
TEST_F(GameScreensLoopTest, TheTitleIsDrawnEveryFrameOnlyWhileItCanBeSeen) {
    struct Case {
        const char* what;
        bool hidden;
    };
    for (const Case& c : {Case{"seen", false}, Case{"hidden", true}}) {
        SCOPED_TRACE(c.what);
        host = ScriptedFrameHost(GameFrame);
        hosted.reset(new HostedApplication(host));
        GameScreens screens{ScreenProfile()};
        ASSERT_EQ(screens.build(), 1);
        ASSERT_EQ(screens.addTo(*hosted), 1);
        if (c.hidden) {
            host.send(0.0, Kind::Hide);
        }
        host.send(2.0, Kind::Close);
        EXPECT_EQ(runLoop(), 1);
        if (c.hidden) {
            EXPECT_EQ(host.cleared, 0) << "nothing drawn";
            EXPECT_EQ(host.presented, 0);
            EXPECT_GT(host.waits, 0);
        } else {
            EXPECT_EQ(host.waits, 0);
            EXPECT_NEAR(host.presented, 2.0 / GameFrame, 2.0) << "a frame a refresh";
        }
        hosted.reset();
    }
}

}  // namespace
