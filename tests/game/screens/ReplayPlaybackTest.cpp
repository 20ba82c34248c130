#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "app/Scene.h"
#include "core/KeyCode.h"
#include "game/records/ReplayFile.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameNode_internal.h"
#include "tests/game/MemoryScoreBook.h"
#include "tests/game/ScriptedKeys.h"
#include "tests/support/GLTestContext.h"

namespace {

// How one scripted game is played: the program's seed, the frame times it
// cycles through, and the frames at which the player pauses, loses the
// focus and opens the key card (0 for never). stopAt quits mid-game after
// that many frames (0 plays to game over).
struct Script {
    const char* name;
    unsigned programSeed;
    std::vector<float> dts;
    int pauseAt;
    int focusLostAt;
    int cardAt;
    int stopAt;
};

// What a game went through: the colours of each pair as it came in, and
// where it ended.
struct Outcome {
    std::vector<std::array<int, 4>> pairs;
    int score = 0;
    std::array<int32_t, Board::CellCount> cells{};
    int gameOver = 0;
    uint64_t digest = 0;
    int timeLimited = 0;
    int timeUp = 0;
    float timeLeft = 0.0f;
};

std::array<int, 4> pairOf(const GameNode& node) {
    return {node.rules.currentLeft, node.rules.currentRight, node.rules.nextLeft,
            node.rules.nextRight};
}

void finish(const GameNode& node, Outcome* outcome) {
    outcome->score = node.rules.score;
    outcome->gameOver = node.rules.gameOver;
    outcome->digest = wellDigest(node.rules.board);
    outcome->timeLimited = node.rules.timeLimited;
    outcome->timeUp = node.rules.timeUp;
    outcome->timeLeft = node.rules.timeLeft;
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            outcome->cells[row * Board::Columns + column] = node.rules.board.cell(column, row);
        }
    }
}

// Logs a pair each time one comes in, which is when the board comes to rest.
class PairWatcher {
public:
    explicit PairWatcher(const GameNode& node) : node(node) { log.push_back(pairOf(node)); }
    void afterUpdate() {
        if (wasBusy && !node.rules.busy) {
            log.push_back(pairOf(node));
        }
        wasBusy = node.rules.busy;
    }
    std::vector<std::array<int, 4>> log;

private:
    const GameNode& node;
    int wasBusy = 0;
};

// A player who aims each pair at a column of its own, swaps some, drops them
// with Down, and pauses, leaves the window and reads the key card when the
// script says.
void playerKeys(const Script& script, int frame, const GameNode& node, ScriptedKeys& keys) {
    keys.releaseAll();
    keys.focus = 1;
    // Holds of two frames, so each press is seen.
    auto around = [frame](int at, int after, int length) {
        return at && frame >= at + after && frame < at + after + length;
    };
    if (around(script.pauseAt, 0, 2) || around(script.pauseAt, 50, 2)) {
        keys.press(KeyP);
    }
    if (around(script.focusLostAt, 0, 20)) {
        keys.focus = 0;
    }
    if (around(script.focusLostAt, 40, 2)) {
        keys.press(KeyPause);
    }
    if (around(script.cardAt, 0, 2) || around(script.cardAt, 30, 2)) {
        keys.press(KeyF1);
    }
    if (node.rules.busy || node.rules.gameOver || node.paused) {
        // Keys pressed while the board settles are read only for latches.
        if (frame % 7 == 0) {
            keys.press(KeyDown);
        }
        return;
    }
    static const int targets[] = {0, 12, 2, 10, 4, 8, 6, 1, 11, 3, 9, 5, 7};
    const int target = targets[(node.rules.pairsDropped + script.programSeed) % 13];
    const bool even = frame % 2 == 0;
    if (node.rules.pieceColumn > target) {
        if (even) {
            keys.press(frame % 4 == 0 ? KeyLeft : KeyPad4);
        }
    } else if (node.rules.pieceColumn < target) {
        if (even) {
            keys.press(frame % 4 == 0 ? KeyRight : KeyPad6);
        }
    } else {
        keys.press(node.rules.pairsDropped % 2 ? KeyDown : KeyPad2);
        if (node.rules.pairsDropped % 3 == 1 && node.rules.pieceRow == 2) {
            keys.press(node.rules.pairsDropped % 2 ? KeySpace : KeyPad5);
        }
    }
    // Keys the game leaves to others are held too, and must not matter.
    if (frame % 5 == 0) {
        keys.press(KeyM);
    }
}

constexpr int MostFrames = 200000;

class ReplayPlayback : public ::testing::Test {
protected:
    void SetUp() override {
        REQUIRE_GL(gl);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
    }

    // Plays a script live through a fresh play screen; answers its recording.
    Replay playLive(const Script& script, Outcome* outcome, ScoreBook* book = nullptr) {
        std::srand(script.programSeed);
        GameNode* node = new GameNode();
        node->owner = &liveKeys;
        node->scores = book;
        node->timeAttack = liveTimeAttack;
        node->showGuide = guideShown;
        node->enter();
        PairWatcher watcher(*node);
        int frame = 0;
        for (; frame < MostFrames && !node->rules.gameOver; ++frame) {
            if (script.stopAt && frame == script.stopAt) {
                break;
            }
            playerKeys(script, frame, *node, liveKeys);
            node->update(script.dts[frame % script.dts.size()]);
            watcher.afterUpdate();
        }
        finish(*node, outcome);
        outcome->pairs = watcher.log;
        if (node->rules.gameOver) {
            // The recording ends where the game does, whatever follows.
            const size_t frames = node->recording().frameDts.size();
            EXPECT_EQ(frames, static_cast<size_t>(frame));
            for (int i = 0; i < 30; ++i) {
                node->update(0.02f);
            }
            EXPECT_EQ(node->recording().frameDts.size(), frames);
        }
        node->leave();
        Replay recording = node->recording();
        node->release();
        return recording;
    }

    // Plays a recording back through a fresh play screen, passing a dt of its
    // own and holding keys of its own that must both be ignored.
    void playBack(const Replay& replay, Outcome* outcome, ScoreBook* book = nullptr) {
        std::srand(4242);  // the playback takes its seed from the recording
        GameNode* node = new GameNode();
        ScriptedKeys others;
        others.press(KeyLeft);
        others.press(KeySpace);
        others.focus = 0;
        node->owner = &others;
        node->scores = book;
        node->setPlayback(&replay);
        node->showGuide = guideShown;
        node->enter();
        PairWatcher watcher(*node);
        size_t updates = 0;
        for (; updates < replay.frameDts.size() + 5 && !node->playbackDone(); ++updates) {
            EXPECT_EQ(node->update(0.3f), 1);
            watcher.afterUpdate();
        }
        EXPECT_EQ(updates, replay.frameDts.size()) << "every recorded frame is used once";
        EXPECT_EQ(node->playbackDone(), 1);
        EXPECT_TRUE(node->recording().frameDts.empty()) << "a playback records nothing";
        finish(*node, outcome);
        outcome->pairs = watcher.log;
        // Done, it stands still.
        const float clock = node->clock;
        for (int i = 0; i < 20; ++i) {
            node->update(0.1f);
        }
        EXPECT_EQ(node->clock, clock);
        EXPECT_EQ(wellDigest(node->rules.board), replay.wellDigest);
        node->leave();
        node->release();
    }

    GLTestContext gl;
    ScriptedKeys liveKeys;
    int liveTimeAttack = 0;  // the games played live are time-attack games
    int guideShown = 1;      // the play screens show the landing guide
};

const Script Scripts[] = {
    {"steady 60 Hz", 11, {1.0f / 60.0f}, 0, 0, 0, 0},
    {"uneven frames", 23, {0.016f, 0.033f, 0.007f, 0.05f, 1.0f / 144.0f, 0.2f}, 0, 0, 0, 0},
    {"a pause", 37, {1.0f / 60.0f, 0.021f}, 300, 0, 0, 0},
    {"the focus lost", 41, {0.017f, 0.0166f, 0.04f}, 0, 500, 0, 0},
    {"the key card and a pause", 59, {0.01f, 0.03f}, 900, 0, 200, 0},
    {"everything, quit mid-game", 73, {0.016f, 0.09f, 0.001f}, 150, 400, 700, 1500},
};

}  // namespace

TEST_F(ReplayPlayback, EveryScriptedGamePlaysBackExactly) {
    int scored = 0;
    for (const Script& script : Scripts) {
        SCOPED_TRACE(script.name);
        Outcome live;
        Replay recording = playLive(script, &live);
        ASSERT_EQ(live.gameOver, script.stopAt ? 0 : 1)
            << "the script plays to its end " << live.pairs.size() << " score " << live.score
            << " frames " << recording.frameDts.size();
        ASSERT_GT(live.pairs.size(), 5u);
        EXPECT_EQ(recording.finalScore, live.score);
        EXPECT_EQ(recording.wellDigest, live.digest);
        scored += live.score > 0;

        Replay read;
        ASSERT_EQ(decodeReplay(encodeReplay(recording), &read), ReplayRead);
        Outcome played;
        playBack(read, &played);
        EXPECT_EQ(played.score, live.score);
        EXPECT_EQ(played.gameOver, live.gameOver);
        EXPECT_EQ(played.cells, live.cells);
        EXPECT_EQ(played.pairs, live.pairs);
    }
    EXPECT_GT(scored, 0) << "some scripted game clears balls";
}

// The landing guide only reads the game: a game played with it and without it
// records the same frames and ends the same, and a recording plays back to
// the same end whether the guide shows or not.
TEST_F(ReplayPlayback, TheLandingGuideOnOrOffPlaysTheSameGame) {
    for (const Script& script : {Scripts[1], Scripts[4]}) {
        SCOPED_TRACE(script.name);
        guideShown = 1;
        Outcome withGuide;
        const Replay recording = playLive(script, &withGuide);
        ASSERT_GT(withGuide.pairs.size(), 5u);
        guideShown = 0;
        Outcome withoutGuide;
        const Replay plain = playLive(script, &withoutGuide);
        EXPECT_EQ(encodeReplay(plain), encodeReplay(recording)) << "the same recording";
        EXPECT_EQ(withoutGuide.cells, withGuide.cells);
        EXPECT_EQ(withoutGuide.score, withGuide.score);

        for (int shown : {1, 0}) {
            SCOPED_TRACE(shown ? "played back with the guide" : "played back without it");
            guideShown = shown;
            Outcome played;
            playBack(recording, &played);
            EXPECT_EQ(played.score, withGuide.score);
            EXPECT_EQ(played.cells, withGuide.cells);
            EXPECT_EQ(played.pairs, withGuide.pairs);
            EXPECT_EQ(played.digest, withGuide.digest);
        }
    }
}

TEST_F(ReplayPlayback, RecordsTheChangesOfGameActionsAndFocusOnly) {
    const Script& script = Scripts[5];
    Outcome live;
    Replay recording = playLive(script, &live);
    ASSERT_FALSE(recording.changes.empty());
    int focusChanges = 0;
    uint32_t lastFrame = 0;
    for (const ActionChange& change : recording.changes) {
        EXPECT_TRUE(change.player == Replay::FocusPlayer || change.player == 0);
        EXPECT_EQ(change.held & ~Replay::ActionsKept.toBits(), 0u) << "M holds Music, not kept";
        EXPECT_GE(change.frame, lastFrame);
        lastFrame = change.frame;
        if (change.player == Replay::FocusPlayer) {
            EXPECT_EQ(change.held, focusChanges % 2 == 0 ? 1u : 0u);
            EXPECT_EQ(change.frame, static_cast<uint32_t>(script.focusLostAt + 20 * focusChanges));
            ++focusChanges;
        }
    }
    EXPECT_EQ(focusChanges, 2);
    for (size_t i = 0; i < recording.frameDts.size(); ++i) {
        ASSERT_EQ(recording.frameDts[i], script.dts[i % script.dts.size()]) << "frame " << i;
    }
}

TEST_F(ReplayPlayback, EachGameDealsFromASeedOfItsOwn) {
    std::srand(5);
    GameNode* node = new GameNode();
    node->owner = &liveKeys;
    node->enter();
    const uint32_t first = node->recording().seed;
    node->leave();
    node->enter();
    const uint32_t second = node->recording().seed;
    node->leave();
    node->release();
    EXPECT_NE(first, second);

    std::srand(5);
    node = new GameNode();
    node->owner = &liveKeys;
    node->enter();
    EXPECT_EQ(node->recording().seed, first) << "the program's seed decides each game's";
    node->leave();
    node->release();
}

// A book that also keeps the best game's recording.
class RecordingScoreBook : public MemoryScoreBook {
public:
    int keepBestGame(const Replay& game) override {
        best = game;
        ++bestKept;
        return 1;
    }
    Replay best;
    int bestKept = 0;
};

TEST_F(ReplayPlayback, TheBestGameIsKeptAndAPlaybackRecordsNoScore) {
    RecordingScoreBook book;
    Outcome live;
    Replay recording;
    const Script* scoring = nullptr;
    for (const Script& script : Scripts) {
        if (script.stopAt) {
            continue;
        }
        book.bestKept = 0;
        book.kept.clear();
        book.recorded.clear();
        recording = playLive(script, &live, &book);
        if (live.score > 0) {
            scoring = &script;
            break;
        }
    }
    ASSERT_NE(scoring, nullptr) << "some scripted game scores";
    ASSERT_EQ(book.bestKept, 1);
    EXPECT_EQ(book.best.finalScore, live.score);
    EXPECT_EQ(book.best.frameDts, recording.frameDts);
    EXPECT_EQ(book.best.seed, recording.seed);

    // The same game again only ties: rank 2, not the best game.
    Outcome again;
    playLive(*scoring, &again, &book);
    EXPECT_EQ(again.score, live.score);
    EXPECT_EQ(book.bestKept, 1);
    EXPECT_EQ(book.kept.count(), 2);

    const size_t recorded = book.recorded.size();
    Outcome played;
    playBack(recording, &played, &book);
    EXPECT_EQ(played.score, live.score);
    EXPECT_EQ(book.recorded.size(), recorded) << "a playback adds nothing to the table";
    EXPECT_EQ(book.bestKept, 1);
}

// Recordings the play screen made while it still recorded key codes
// (tests/game/data/replays/v1/README.md): read into actions through the
// default bindings, each plays back to the score and the well it was made
// with, through a play screen that runs on the recorded frame times alone.
TEST_F(ReplayPlayback, VersionOneRecordingsPlayBackToTheirScoreAndWell) {
    struct Case {
        const char* file;
        int32_t score;
        uint64_t well;
        int gameOver;
    };
    const Case cases[] = {
        {"v1-arrows-pause-focus.replay", 5, 0x82f355a954fa7737ull, 1},
        {"v1-keypad-controller-card.replay", 7, 0xb3052bc3e03cb16bull, 1},
        {"v1-uneven-frames-quit.replay", 7, 0x50d1300875134024ull, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::ifstream in(
            std::string(TRIMARBLE_SOURCE_DIR) + "/tests/game/data/replays/v1/" + c.file,
            std::ios::binary);
        ASSERT_TRUE(in.good());
        const std::string bytes((std::istreambuf_iterator<char>(in)),
                                std::istreambuf_iterator<char>());
        Replay replay;
        ASSERT_EQ(decodeReplay(bytes, &replay), ReplayRead);
        ASSERT_EQ(bytes[8], 1) << "a version-1 file";
        EXPECT_EQ(replay.finalScore, c.score) << "as the file holds it";
        EXPECT_EQ(replay.wellDigest, c.well);
        Outcome played;
        playBack(replay, &played);
        EXPECT_EQ(played.score, c.score);
        EXPECT_EQ(played.digest, c.well);
        EXPECT_EQ(played.gameOver, c.gameOver);
        EXPECT_GT(played.pairs.size(), 2u) << "pairs came and went";
    }
}

// The play screen moves its backdrop by the game's time: a game played back
// moves it as the recording's frames say, whatever frames the scene is given,
// and not at all while the game stands paused.
TEST_F(ReplayPlayback, TheBackdropMovesByTheGamesTimeNotTheScenes) {
    Outcome live;
    const Replay replay = playLive(Scripts[2], &live);  // it pauses for a while
    struct Moved {
        float x, y, angle;
        int pausedFrames, pausedMoves;
    };
    auto playBackWith = [&](float sceneDt) {
        std::srand(99);
        Ref<BackdropNode> backdrop(new BackdropNode());
        Ref<GameNode> node(new GameNode());
        node->backdrop = backdrop.get();
        node->setPlayback(&replay);
        ScriptedKeys others;
        Ref<Scene> scene(new Scene("Game"));
        scene->owner = &others;
        scene->addNode(backdrop.get(), 0);
        scene->addNode(node.get(), 0);
        scene->enterNodes();
        Moved moved{0.0f, 0.0f, 0.0f, 0, 0};
        while (!node->playbackDone()) {
            const float x = backdrop->offsetX, angle = backdrop->angle;
            scene->updateNodes(sceneDt);
            if (node->paused) {
                ++moved.pausedFrames;
                moved.pausedMoves += backdrop->offsetX != x || backdrop->angle != angle;
            }
        }
        moved.x = backdrop->offsetX;
        moved.y = backdrop->offsetY;
        moved.angle = backdrop->angle;
        scene->leaveNodes();
        return moved;
    };
    const Moved slow = playBackWith(0.3f);
    const Moved fast = playBackWith(0.001f);
    EXPECT_NE(slow.x, 0.0f) << "it moved";
    EXPECT_EQ(slow.x, fast.x);
    EXPECT_EQ(slow.y, fast.y);
    EXPECT_EQ(slow.angle, fast.angle);
    EXPECT_GT(slow.pausedFrames, 10);
    EXPECT_EQ(slow.pausedMoves, 0) << "still while the game is paused";
}

// A time-attack game records its mode and plays back as one, through a play
// screen told nothing of it: to the clock's end or to a full well, the same
// score, well, pairs and clock. A pause, the focus and the key card stop the
// clock live and in the playback alike.
TEST_F(ReplayPlayback, ATimeAttackGamePlaysBackAgainstTheSameClock) {
    const Script scripts[] = {
        {"three minutes of long frames", 11, {0.75f, 0.5f}, 0, 0, 0, 0},
        {"long frames, a pause and the card", 37, {0.6f, 0.75f}, 40, 0, 100, 0},
        {"steady 60 Hz, the focus lost", 41, {1.0f / 60.0f}, 0, 500, 0, 0},
    };
    liveTimeAttack = 1;
    int timesUp = 0;
    for (const Script& script : scripts) {
        SCOPED_TRACE(script.name);
        MemoryScoreBook book;
        Outcome live;
        Replay recording = playLive(script, &live, &book);
        ASSERT_EQ(1, live.gameOver);
        EXPECT_EQ(1, live.timeLimited);
        EXPECT_EQ(Replay::TimeAttackMode, recording.mode);
        timesUp += live.timeUp;
        if (live.timeUp) {
            EXPECT_EQ(0.0f, live.timeLeft);
        }
        if (live.score > 0) {
            ASSERT_EQ(1u, book.recordedKinds.size());
            EXPECT_EQ(GameKind::TimeAttack, book.recordedKinds[0]);
            EXPECT_EQ(0, book.kept.count()) << "not in the endless table";
            EXPECT_EQ(1, book.hasBestTimeAttack);
            EXPECT_EQ(0, book.hasBest);
        }

        Replay read;
        ASSERT_EQ(decodeReplay(encodeReplay(recording), &read), ReplayRead);
        Outcome played;
        playBack(read, &played);
        EXPECT_EQ(1, played.timeLimited);
        EXPECT_EQ(live.timeUp, played.timeUp);
        EXPECT_EQ(live.timeLeft, played.timeLeft);
        EXPECT_EQ(played.score, live.score);
        EXPECT_EQ(played.cells, live.cells);
        EXPECT_EQ(played.pairs, live.pairs);
    }
    EXPECT_GT(timesUp, 0) << "some game runs to the clock's end";
}
