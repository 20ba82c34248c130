// The title's demo: after a while without keys the best game kept plays back
// silently in place of the title and menu, under a "DEMO" label, until it
// ends or a key brings the menu back.
#include <gtest/gtest.h>

#include <GL/gl.h>
#include <SDL_mixer.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/GLState.h"
#include "app/OrthoCamera.h"
#include "core/KeyCode.h"
#include "game/records/Replay.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/TitleNode_internal.h"
#include "graphics/Lettering.h"
#include "tests/game/MemoryScoreBook.h"
#include "tests/game/ScriptedGame.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/game/TestPictures.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/TinyModule.h"

namespace {

constexpr float Step = 0.25f;  // exact in binary, so idle times add up exactly
constexpr float GameFrame = 1.0f / 64.0f;
constexpr int ViewWidth = 288;
constexpr int ViewHeight = 416;

// The whole view as read back, bottom row first, a pixel as four bytes.
using ViewPicture = std::vector<uint32_t>;
ViewPicture readView() {
    ViewPicture picture(static_cast<size_t>(ViewWidth) * ViewHeight);
    glReadPixels(0, 0, ViewWidth, ViewHeight, GL_RGBA, GL_UNSIGNED_BYTE, picture.data());
    return picture;
}

Replay playAGame(unsigned seed) {
    int ended = 0;
    Replay played = playScriptedGame(seed, GameFrame, 40000, &ended);
    EXPECT_EQ(ended, 1) << "the scripted game never ended";
    return played;
}

class TitleDemoTest : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        setupGLState();
        camera = new OrthoCamera();
        camera->viewportSize.set(288, 416);
        book.best = playAGame(2024);
        ScoreEntry best;
        best.score = book.best.finalScore;
        best.longestChain = 2;
        best.date = 20261214;
        book.kept.add(best);
        book.hasBest = 1;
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
    void waitFor(float seconds) {
        for (float t = 0.0f; t < seconds; t += Step) {
            ASSERT_EQ(node->update(Step), 1);
        }
    }
    void startDemo() {
        waitFor(TitleNode::DemoAfterIdle);
        ASSERT_EQ(node->demoShown(), 1);
    }
    void clearFrame() {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        camera->update(0.0f);
        camera->draw(0.0f);
    }
    ViewPicture titleFrame() {
        clearFrame();
        EXPECT_EQ(node->draw(0.0f), 1);
        return readView();
    }
    ViewPicture demoGameFrame() {
        clearFrame();
        EXPECT_EQ(node->demoGame()->draw(0.0f), 1);
        return readView();
    }
    uint32_t at(float x, float y) {
        return gl.pixel(static_cast<int>(144 + x), static_cast<int>(208 + y)) >> 8;
    }

    GLTestContext gl;
    TestPictures pictures;
    ScriptedKeys keys;
    MemoryScoreBook book;
    OrthoCamera* camera = nullptr;
    TitleNode* node = nullptr;
};

// The box of view positions where two pictures of the whole view differ.
struct Box {
    int left = 100000, right = -100000, bottom = 100000, top = -100000, count = 0;
    float middle() const { return 0.5f * static_cast<float>(left + right); }
    int width() const { return right - left + 1; }
};
Box differences(const ViewPicture& a, const ViewPicture& b) {
    Box box;
    for (int y = 0; y < ViewHeight; ++y) {
        for (int x = 0; x < ViewWidth; ++x) {
            const size_t i = static_cast<size_t>(y) * ViewWidth + x;
            if (a[i] != b[i]) {
                box.left = std::min(box.left, x - 144);
                box.right = std::max(box.right, x - 144);
                box.bottom = std::min(box.bottom, y - 208);
                box.top = std::max(box.top, y - 208);
                ++box.count;
            }
        }
    }
    return box;
}

}  // namespace

TEST_F(TitleDemoTest, AfterTwentyIdleSecondsTheBestGamePlaysThroughAsItWasRecorded) {
    ASSERT_GT(book.best.frameDts.size(), 100u);
    waitFor(TitleNode::DemoAfterIdle - Step);
    EXPECT_EQ(node->demoShown(), 0);
    ASSERT_EQ(node->update(Step), 1);
    ASSERT_EQ(node->demoShown(), 1);
    EXPECT_EQ(node->tableShown(), 0) << "the demo takes the table's turn";
    GameNode* demo = node->demoGame();
    ASSERT_NE(demo, nullptr);

    // A second playback of the same recording, frame for frame.
    ScriptedKeys elsewhere;
    Ref<GameNode> witness(new GameNode());
    witness->silent = 1;
    witness->owner = &elsewhere;
    witness->setPlayback(&book.best);
    witness->enter();
    Board empty;
    const uint64_t emptyWell = wellDigest(empty);
    size_t frames = 0;
    size_t framesWithBalls = 0;
    while (node->demoShown() && frames < book.best.frameDts.size() + 10) {
        ASSERT_EQ(node->update(Step), 1);
        witness->update(Step);
        ++frames;
        ASSERT_EQ(wellDigest(demo->rules.board), wellDigest(witness->rules.board))
            << "frame " << frames;
        ASSERT_EQ(demo->rules.pieceColumn, witness->rules.pieceColumn) << "frame " << frames;
        ASSERT_EQ(demo->rules.pieceRow, witness->rules.pieceRow) << "frame " << frames;
        framesWithBalls += wellDigest(demo->rules.board) != emptyWell;
    }
    EXPECT_EQ(frames, book.best.frameDts.size()) << "the demo ends with its recording";
    EXPECT_GT(framesWithBalls, frames / 2);
    EXPECT_EQ(wellDigest(demo->rules.board), book.best.wellDigest);
    EXPECT_EQ(demo->rules.score, book.best.finalScore);

    // The title is back, with its idle time counted afresh.
    EXPECT_EQ(node->demoShown(), 0);
    EXPECT_EQ(node->tableShown(), 0);
    EXPECT_EQ(node->idleTime, 0.0f);
    waitFor(TitleNode::IdleBeforeTable);
    EXPECT_EQ(node->tableShown(), 1);
    waitFor(TitleNode::DemoAfterIdle - TitleNode::IdleBeforeTable - Step);
    EXPECT_EQ(node->demoShown(), 0);
    ASSERT_EQ(node->update(Step), 1);
    EXPECT_EQ(node->demoShown(), 1) << "and the demo comes again";
    EXPECT_TRUE(keys.switches.empty());
}

// Any key ends the demo at once and brings the menu back; it confirms
// nothing and opens no card, even held, until let go and pressed again.
TEST_F(TitleDemoTest, AKeyBringsTheMenuBackAndActsOnlyWhenPressedAgain) {
    struct Case {
        ScriptedKeys::Input key;
        const char* again;  // what pressing it again on the menu does
    };
    const Case cases[] = {
        {KeySpace, "Game"},    {KeyEnter, "Game"},
        {KeyPadEnter, "Game"}, {ControllerButton::Start, "Game"},
        {KeyPad5, "Game"},     {KeyF1, "card"},
        {KeyLeft, "nothing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        node->enter();
        keys.switches.clear();
        ASSERT_EQ(node->update(0.0f), 1);
        startDemo();
        waitFor(2.0f);
        ASSERT_EQ(node->demoShown(), 1);

        keys.press(c.key);
        ASSERT_EQ(node->update(Step), 1);
        EXPECT_EQ(node->demoShown(), 0);
        EXPECT_EQ(node->tableShown(), 0);
        EXPECT_EQ(node->cursor, 0);
        waitFor(2.0f);
        EXPECT_TRUE(keys.switches.empty());
        EXPECT_EQ(node->cardShown, 0);
        EXPECT_EQ(node->demoShown(), 0) << "not while the key is held";

        keys.releaseAll();
        ASSERT_EQ(node->update(Step), 1);
        keys.press(c.key);
        ASSERT_EQ(node->update(Step), 1);
        keys.releaseAll();
        if (std::string(c.again) == "Game") {
            ASSERT_EQ(keys.switches.size(), 1u);
            EXPECT_EQ(keys.switches[0], "Game");
        } else {
            EXPECT_TRUE(keys.switches.empty());
            EXPECT_EQ(node->cardShown, std::string(c.again) == "card");
        }
        node->cardShown = 0;
    }
}

// With no recording kept, the title turns with its table as it always has.
TEST_F(TitleDemoTest, WithoutABestGameTheTitleNeverPlaysADemo) {
    MemoryScoreBook noRecording;
    noRecording.kept = book.kept;
    for (ScoreBook* scores :
         {static_cast<ScoreBook*>(&noRecording), static_cast<ScoreBook*>(nullptr)}) {
        node->scores = scores;
        node->enter();
        ASSERT_EQ(node->update(0.0f), 1);
        for (float idle = Step; idle <= 60.0f; idle += Step) {
            ASSERT_EQ(node->update(Step), 1);
            ASSERT_EQ(node->demoShown(), 0) << "after " << idle << " s";
        }
        EXPECT_EQ(node->idleTime, 60.0f);
        EXPECT_EQ(node->tableShown(), scores ? 1 : 0) << "the table still takes its turns";
        EXPECT_EQ(node->demoGame(), nullptr);
    }
    EXPECT_TRUE(keys.switches.empty());
}

// The recording is read on entering: one kept since shows from the next
// entry on.
TEST_F(TitleDemoTest, TheBestGameIsReadAgainOnEntering) {
    MemoryScoreBook later;
    later.kept = book.kept;
    node->scores = &later;
    node->enter();
    waitFor(TitleNode::DemoAfterIdle + Step);
    EXPECT_EQ(node->demoShown(), 0);
    later.best = book.best;
    later.hasBest = 1;
    waitFor(5.0f);
    EXPECT_EQ(node->demoShown(), 0) << "not before the title is entered again";
    node->enter();
    startDemo();
}

// The label stands over the top of the well, centred on it, and blinks; the
// title picture, the menu and the keys line are gone while the demo plays.
TEST_F(TitleDemoTest, TheDemoLabelBlinksOverTheGameInPlaceOfTheTitleAndMenu) {
    startDemo();
    ASSERT_EQ(node->update(Step), 1);
    ViewPicture withLabel = titleFrame();
    EXPECT_NE(at(-2, 64), TestPictures::White) << "no title";
    EXPECT_NE(at(0, -80), TestPictures::White) << "no start item";
    EXPECT_NE(at(0, -188), TestPictures::TitleKeys) << "no keys line";
    Box label = differences(withLabel, demoGameFrame());
    Ref<Lettering> large(new Lettering(LetteringFont::Large));
    EXPECT_NEAR(label.width(), large->width("DEMO"), 5.0f);
    EXPECT_NEAR(label.middle(), -2.0f, 3.0f) << "centred on the well";
    EXPECT_GT(label.bottom, 64) << "in the well's upper half";
    EXPECT_LT(label.top, 176) << "under the next pair";

    // Most of every second shows it, the rest does not.
    int shown = 0;
    int hidden = 0;
    for (int i = 0; i < 12 && node->demoShown(); ++i) {
        ASSERT_EQ(node->update(Step), 1);
        ViewPicture frame = titleFrame();
        if (differences(frame, demoGameFrame()).count > 0) {
            ++shown;
        } else {
            ++hidden;
        }
    }
    EXPECT_EQ(shown, 9);
    EXPECT_EQ(hidden, 3);
}

// The title's song and the play music are of different lengths, so the
// length of the music playing tells whose it is (a module player gives
// lengths only roughly).
TEST_F(TitleDemoTest, TheTitleMusicPlaysOnThroughTheSilentDemo) {
    TinyModule titleSong;
    titleSong.rows = 64;
    TinyModule playSong;
    playSong.rows = 16;
    const std::string sounds = pictures.root() + "/data/sounds/";
    std::filesystem::create_directories(sounds);
    auto put = [&](const std::string& name, const std::string& bytes) {
        FILE* file = std::fopen((sounds + name).c_str(), "wb");
        ASSERT_NE(file, nullptr);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    };
    put("title.it", titleSong.it());
    put("bgm.xm", playSong.xm());

    // The play music does take the mixer over when a game is not silent.
    {
        ScriptedKeys other;
        Ref<GameNode> loud(new GameNode());
        loud->owner = &other;
        loud->enter();
        ASSERT_EQ(Mix_PlayingMusic(), 1);
        ASSERT_NEAR(Mix_MusicDuration(nullptr), playSong.seconds(), 1.0);
        loud->leave();
    }
    node->enter();
    ASSERT_EQ(node->update(0.0f), 1);
    ASSERT_EQ(Mix_PlayingMusic(), 1);
    ASSERT_NEAR(Mix_MusicDuration(nullptr), titleSong.seconds(), 1.0);
    startDemo();
    waitFor(3.0f);
    ASSERT_EQ(node->demoShown(), 1);
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_NEAR(Mix_MusicDuration(nullptr), titleSong.seconds(), 1.0);
}

// With a best time-attack game too, the demos take the two in turn; each
// plays as it was played, the time-attack one against its clock.
TEST_F(TitleDemoTest, TheDemoTakesTheBestGameAndTheBestTimeAttackGameInTurn) {
    int ended = 0;
    book.bestTimeAttack = playScriptedGame(77, GameFrame, 40000, &ended, 1);
    ASSERT_EQ(1, ended);
    ASSERT_EQ(Replay::TimeAttackMode, book.bestTimeAttack.mode);
    book.hasBestTimeAttack = 1;
    ScoreEntry timed;
    timed.score = book.bestTimeAttack.finalScore;
    timed.date = 20261215;
    book.keptTimeAttack.add(timed);
    node->leave();
    node->enter();
    ASSERT_EQ(node->update(0.0f), 1);

    const GameKind expected[] = {GameKind::Endless, GameKind::TimeAttack, GameKind::Endless};
    for (GameKind kind : expected) {
        startDemo();
        EXPECT_EQ(kind, node->demoKind());
        const Replay& played = kind == GameKind::TimeAttack ? book.bestTimeAttack : book.best;
        GameNode* demo = node->demoGame();
        EXPECT_EQ(kind == GameKind::TimeAttack ? 1 : 0, demo->rules.timeLimited);
        size_t frames = 0;
        while (node->demoShown() && frames < played.frameDts.size() + 10) {
            ASSERT_EQ(node->update(Step), 1);
            ++frames;
        }
        EXPECT_EQ(played.frameDts.size(), frames);
        EXPECT_EQ(played.wellDigest, wellDigest(demo->rules.board));
        EXPECT_EQ(played.finalScore, demo->rules.score);
    }

    // The time-attack game alone: every demo is it.
    book.hasBest = 0;
    node->leave();
    node->enter();
    ASSERT_EQ(node->update(0.0f), 1);
    for (int i = 0; i < 2; ++i) {
        startDemo();
        EXPECT_EQ(GameKind::TimeAttack, node->demoKind());
        keys.press(KeyDown);
        ASSERT_EQ(node->update(Step), 1);
        keys.releaseAll();
        ASSERT_EQ(node->update(Step), 1);
        ASSERT_EQ(0, node->demoShown());
    }
}
