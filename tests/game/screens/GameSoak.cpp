// The soak runner: the real title, play, versus, puzzle, lesson and statistics scenes, driven for a
// great many frames by random key holds at a steady 1/60 s, checked after every frame. A failed
// check or a crash writes the current game's recording, which `trimarble --replay FILE` plays back
// to show the fault again.
//
//   game_soak [--frames N] [--seed S] [--draw-every N] [--out DIR]
//             [--fail-at-frame N] [--every-scene]
//   game_soak --read-replay FILE
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/ApplicationBase.h"
#include "app/GLState.h"
#include "app/Scene.h"
#include "core/Bindings.h"
#include "core/KeyCode.h"
#include "game/records/Replay.h"
#include "game/records/ReplayFile.h"
#include "game/records/ScoreTable.h"
#include "game/rules/Board.h"
#include "game/rules/Pair.h"
#include "game/screens/GameNode_internal.h"
#include "game/screens/GameScreens.h"
#include "game/screens/LessonNode_internal.h"
#include "game/screens/PuzzleNode_internal.h"
#include "game/screens/TitleNode_internal.h"
#include "game/screens/VersusNode_internal.h"
#include "tests/support/GLTestContext.h"
#include "tests/support/GameData.h"

#if defined(__SANITIZE_ADDRESS__)
#define SOAK_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define SOAK_UNDER_SANITIZER 1
#endif
#endif
#ifdef SOAK_UNDER_SANITIZER
#include <sanitizer/common_interface_defs.h>
#endif

namespace {

constexpr float FrameTime = 1.0f / 60.0f;
// Far beyond any real game: the board holds 77 balls, and a chain's points
// are its balls times its length.
constexpr int HighestScore = 100000000;

struct Options {
    long frames = 1000000;
    uint32_t seed = 0;
    int seedGiven = 0;
    int drawEvery = 60;
    std::string outDir = ".";
    long failAtFrame = -1;  // of a game; -1 never
    int everyScene = 0;     // a scene the run never reached fails it
    std::string readReplay;
};

int parseLong(const char* text, long low, long high, long* out) {
    if (!text || !*text) {
        return 0;
    }
    errno = 0;
    char* end = nullptr;
    long value = std::strtol(text, &end, 10);
    if (errno || *end || value < low || value > high) {
        return 0;
    }
    *out = value;
    return 1;
}

int parseOptions(int argc, char** argv, Options* options) {
    for (int i = 1; i < argc; ++i) {
        std::string name = argv[i];
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        long number = 0;
        if (name == "--every-scene") {
            options->everyScene = 1;
            continue;
        }
        if (name == "--frames" && parseLong(value, 1, LONG_MAX, &number)) {
            options->frames = number;
        } else if (name == "--seed" && parseLong(value, 0, UINT32_MAX, &number)) {
            options->seed = static_cast<uint32_t>(number);
            options->seedGiven = 1;
        } else if (name == "--draw-every" && parseLong(value, 0, INT_MAX, &number)) {
            options->drawEvery = static_cast<int>(number);
        } else if (name == "--fail-at-frame" && parseLong(value, 0, LONG_MAX, &number)) {
            options->failAtFrame = number;
        } else if (name == "--out" && value) {
            options->outDir = value;
        } else if (name == "--read-replay" && value) {
            options->readReplay = value;
        } else {
            std::fprintf(stderr, "game_soak: bad argument: %s\n", argv[i]);
            return 0;
        }
        ++i;
    }
    return 1;
}

// --- the random player ---

// Codes no keyboard sends, which the random player holds for player 1's
// controller's B and Start.
constexpr KeyCode PadB = static_cast<KeyCode>(253);
constexpr KeyCode PadStart = static_cast<KeyCode>(254);

// A key the player may hold, and how often a hold of it begins: about once
// in `rarity` frames while it is up.
struct HeldKey {
    int code;
    int rarity;
    int resumes;  // pressed ten times as often while the game is paused
    int framesLeft;
};

// Holds keys for random lengths, from a frame to a couple of seconds, lets
// the window lose the focus now and then, and sometimes keeps still long
// enough for the title to turn to its table of best games.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : random(seed) {
        // The keys that hold the play screen's actions, and the controller's.
        for (int code : {KeyLeft, KeyRight, KeyDown, KeyPad4, KeyPad6, KeyPad2, KeyPad5, KeySpace,
                         PadB, KeyP, KeyPause, PadStart, KeyF1, KeyEnter, KeyPadEnter}) {
            // Pausing and the key card stop play: rarer than the moves.
            bool stops = code == KeyP || code == KeyPause || code == KeyF1 || code == PadStart;
            keys.push_back(HeldKey{code, stops ? 3000 : 45, stops, 0});
        }
        // Read by the title and the sound control, not by the play screen.
        for (int code : {static_cast<int>(KeyUp), static_cast<int>(KeyPad8), static_cast<int>(KeyM),
                         static_cast<int>(KeyMinus), static_cast<int>(KeyEquals)}) {
            keys.push_back(HeldKey{code, code == KeyUp || code == KeyPad8 ? 120 : 1500, 0, 0});
        }
        // Going back leaves the puzzle, lesson and statistics screens; a
        // retry starts a puzzle again; G turns the landing guide off and on;
        // Tab skips a step of the lesson.
        // Rare enough that a puzzle is played for a while before it is left;
        // the select screen, entered again at once by a confirm, wants it often.
        for (int code : {static_cast<int>(KeyBackspace), static_cast<int>(KeyR),
                         static_cast<int>(KeyG), static_cast<int>(KeyTab)}) {
            keys.push_back(HeldKey{code, code == KeyBackspace ? 400 : 2000, 0, 0});
        }
    }

    // Decides this frame's keys and focus. A player who paused comes back
    // before long: paused is 1 while the game stands paused.
    void step(int paused) {
        if (focusLost > 0) {
            --focusLost;
        } else if (chance(6000)) {
            focusLost = between(1, 180);
        }
        if (quiet > 0) {
            --quiet;
        } else if (chance(5000)) {
            quiet = between(60, 1000);
            for (HeldKey& key : keys) {
                key.framesLeft = 0;
            }
        }
        for (HeldKey& key : keys) {
            if (key.framesLeft > 0) {
                --key.framesLeft;
            } else if (!quiet && chance(paused && key.resumes ? key.rarity / 10 : key.rarity)) {
                key.framesLeft = holdLength();
            }
        }
    }

    int isDown(int code) const {
        for (const HeldKey& key : keys) {
            if (key.code == code) {
                return key.framesLeft > 0;
            }
        }
        return 0;
    }
    int hasFocus() const { return focusLost == 0; }

private:
    int chance(int rarity) { return between(1, rarity) == 1; }
    int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }
    // Mostly taps and short holds, sometimes long ones past the key repeat.
    int holdLength() {
        int kind = between(1, 20);
        if (kind <= 10) {
            return between(1, 8);
        }
        if (kind <= 17) {
            return between(9, 60);
        }
        return between(61, 150);
    }

    std::mt19937 random;
    std::vector<HeldKey> keys;
    int focusLost = 0;
    int quiet = 0;
};

// --- the program around the scenes ---

// Every scene the program has, and how many frames the soak spent in each:
// a soak that never reached one has not tried it.
class SceneFrames {
public:
    void count(const char* scene) {
        for (int i = 0; i < Scenes; ++i) {
            if (std::strcmp(scene, Names[i]) == 0) {
                ++frames[i];
                return;
            }
        }
        ++frames[Scenes];
    }
    void print() const {
        std::printf("soak: frames by scene:");
        for (int i = 0; i < Scenes; ++i) {
            std::printf(" %s %ld,", Names[i], frames[i]);
        }
        std::printf(" other %ld\n", frames[Scenes]);
    }
    // How many frames went to the named scene.
    long of(const char* scene) const {
        for (int i = 0; i < Scenes; ++i) {
            if (std::strcmp(scene, Names[i]) == 0) {
                return frames[i];
            }
        }
        return 0;
    }
    // The first scene the soak never reached; null when it reached all.
    const char* firstUnvisited() const {
        for (int i = 0; i < Scenes; ++i) {
            if (frames[i] == 0) {
                return Names[i];
            }
        }
        return nullptr;
    }

private:
    static constexpr int Scenes = 7;
    static constexpr const char* Names[Scenes] = {"Title",        "Game",   "Versus",    "Puzzle",
                                                  "PuzzleSelect", "Lesson", "Statistics"};
    long frames[Scenes + 1] = {};
};

// The real scene table and switches, with the keys and focus of the random
// player in place of a window's. Counts the games started and the times the
// title asked the program to end.
class SoakApplication : public ApplicationBase {
public:
    explicit SoakApplication(const RandomPlayer& player) : player(player) {}

    int isKeyDown(int code) override { return player.isDown(code); }
    // The keys' actions, with those of the controller's B and Start.
    ActionSet actionsHeld(int who) override {
        ActionSet held = ApplicationBase::actionsHeld(who);
        if (who == 0) {
            uint32_t buttons = 0;
            buttons |= player.isDown(PadB) ? buttonBit(ControllerButton::B) : 0;
            buttons |= player.isDown(PadStart) ? buttonBit(ControllerButton::Start) : 0;
            held |= Bindings::defaults().controllerActions(buttons);
        }
        return held;
    }
    int hasFocus() override { return player.hasFocus(); }
    int switchScene(const char* name) override {
        int switched = ApplicationBase::switchScene(name);
        if (switched && std::strcmp(name, "Game") == 0) {
            ++games;
            gameFrames = 0;
            lastScore = 0;
        }
        return switched;
    }

    const char* sceneName() const { return getCurrentScene() ? getCurrentScene()->getName() : ""; }
    int inGame() const { return inScene("Game"); }
    int inVersus() const { return inScene("Versus"); }
    int inScene(const char* name) const {
        return getCurrentScene() && std::strcmp(getCurrentScene()->getName(), name) == 0;
    }

    const RandomPlayer& player;
    long games = 0;
    long gameFrames = 0;  // updates of the current game
    int lastScore = 0;
};

// With --every-scene, eight times in a run: the random keys may keep to a
// few ways of playing for a long while (a versus match lasts minutes), so
// the runner goes itself, as the title would, to a way not yet tried: a
// time-attack game, a match against the computer, the puzzles, the lesson
// or the statistics.
void visitAnUnvisitedWay(long frame, long frames, const SceneFrames& seen, long timeAttackGames,
                         SoakApplication& app, GameNode& game, VersusNode& versus) {
    const long every = frames / 8;
    if (every == 0 || frame == 0 || frame % every != 0) {
        return;
    }
    if (!timeAttackGames && !app.inGame()) {
        game.timeAttack = 1;
        app.switchScene("Game");
    } else if (!seen.of("Versus") && !app.inVersus()) {
        versus.setOpponent(3);
        app.switchScene("Versus");
    } else if (!seen.of("Puzzle") && !app.inScene("PuzzleSelect")) {
        app.switchScene("PuzzleSelect");
    } else if (!seen.of("Lesson")) {
        app.switchScene("Lesson");
    } else if (!seen.of("Statistics")) {
        app.switchScene("Statistics");
    }
}

// Keeps the table of best games and the best game's recording, as the real
// store does, in a bounded amount of memory.
class SoakScoreBook : public ScoreBook {
public:
    using ScoreBook::bestGame;
    using ScoreBook::record;
    using ScoreBook::table;
    const ScoreTable& table(GameKind kind) override { return kept.of(kind); }
    int record(const ScoreEntry& game, GameKind kind) override { return kept.of(kind).add(game); }
    int keepBestGame(const Replay& game) override {
        best[static_cast<int>(gameKindOf(game))] = game;
        return 1;
    }
    int bestGame(Replay* game, GameKind kind) override {
        const Replay& recording = best[static_cast<int>(kind)];
        if (recording.frameDts.empty()) {
            return 0;
        }
        *game = recording;
        return 1;
    }

    ScoreTables kept;
    Replay best[GameKindCount];
};

// --- checks ---

// The cells of each row read as whole balls (a colour's left half, then its
// right half; or a marked ball's two halves) and empty cells.
const char* checkBoard(const Board& board) {
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            int32_t code = board.cell(column, row);
            if (code == Board::Empty) {
                continue;
            }
            int32_t right = board.cell(column + 1, row);
            if (Board::isBall(code) ? right != code + Board::Colours
                                    : code != Board::Marked || right != Board::MarkedRight) {
                return "a cell of the well holds no whole ball";
            }
            ++column;
        }
    }
    return nullptr;
}

template <typename Table>
int allFinite(const Table& table) {
    for (int i = 0; i < table.size(); ++i) {
        const float* fields = reinterpret_cast<const float*>(&table[i]);
        for (size_t f = 0; f < sizeof table[i] / sizeof(float); ++f) {
            if (!std::isfinite(fields[f])) {
                return 0;
            }
        }
    }
    return 1;
}

// The timers of the play screen, as they stood before an update.
struct Timers {
    float clock, fallTimer, boardStepTimer;
};

Timers timersOf(const GameNode& game) {
    return Timers{game.clock, game.rules.fallTimer, game.rules.boardStepTimer};
}

const char* checkGame(const GameNode& game, const Timers& before, int lastScore) {
    if (const char* fault = checkBoard(game.rules.board)) {
        return fault;
    }
    const int score = game.rules.score;
    if (score < lastScore) {
        return "the score went down";
    }
    if (score < 0 || score > HighestScore) {
        return "the score is out of range";
    }
    if (game.rules.pieceColumn < 0 || game.rules.pieceColumn > Board::Columns - Pair::Cells ||
        game.rules.pieceRow < 0 || game.rules.pieceRow >= Board::Rows) {
        return "the falling pair is outside the well";
    }
    if (!game.rules.busy && !game.rules.gameOver &&
        !Pair{game.rules.pieceColumn, game.rules.pieceRow}.fits(game.rules.board)) {
        return "the falling pair overlaps a ball";
    }
    for (int colour : {game.rules.currentLeft, game.rules.currentRight, game.rules.nextLeft,
                       game.rules.nextRight}) {
        if (colour < 0 || colour >= Board::Colours - 1) {
            return "a pair has a colour no pair comes in";
        }
    }
    for (float timer :
         {game.clock, game.rules.fallTimer, game.rules.boardStepTimer, game.rules.repeatTimer,
          game.rules.fallInterval, game.scoreScale, game.scoreScaleVelocity, game.chainAge}) {
        if (!std::isfinite(timer)) {
            return "a timer is not a number";
        }
    }
    if (game.rules.fallInterval < 0.1f - 1e-6f || game.rules.fallInterval > 1.5f) {
        return "the fall interval left its range";
    }
    if (!allFinite(game.smoke) || !allFinite(game.flyingBalls)) {
        return "an effect is not a number";
    }
    if (game.paused) {
        Timers now = timersOf(game);
        if (now.clock != before.clock || now.fallTimer != before.fallTimer ||
            now.boardStepTimer != before.boardStepTimer) {
            return "a timer moved while paused";
        }
    }
    return nullptr;
}

const char* checkTitle(const TitleNode& title) {
    if (title.cursor != 0 && title.cursor != 1) {
        return "the title's marker is on no item";
    }
    if (!std::isfinite(title.blinkPhase) || !std::isfinite(title.idleTime)) {
        return "a title timer is not a number";
    }
    return nullptr;
}

// What the play screen shows of a game after an update, folded into one
// number, to find the first update where a playback parts from the game.
uint64_t frameDigest(const GameNode& game) {
    uint64_t digest = wellDigest(game.rules.board);
    for (int value :
         {game.rules.pieceColumn, game.rules.pieceRow, game.rules.currentLeft,
          game.rules.currentRight, game.rules.nextLeft, game.rules.nextRight, game.rules.score,
          game.paused, game.cardShown, game.rules.busy, game.rules.gameOver}) {
        digest = (digest ^ static_cast<uint64_t>(value)) * 1099511628211ull;
    }
    return digest;
}

// Plays each finished game's recording back through a play screen of its
// own, which must come to the same end as the game did, update by update.
class PlaybackCheck {
public:
    PlaybackCheck() : node(new GameNode()) { node->silent = 1; }

    // A new game begins.
    void restart() { liveFrames.clear(); }
    // After each update of the game.
    void follow(const GameNode& game) { liveFrames.push_back(frameDigest(game)); }

    const char* check(const GameNode& game) {
        const Replay& recording = game.recording();
        if (recording.finalScore != game.rules.score ||
            recording.wellDigest != wellDigest(game.rules.board)) {
            return "the recording's end is not the game's";
        }
        node->setPlayback(&recording);
        node->enter();
        partedAt = -1;
        for (size_t i = 0; i < recording.frameDts.size(); ++i) {
            node->update(FrameTime);
            if (partedAt < 0 && (i >= liveFrames.size() || frameDigest(*node) != liveFrames[i])) {
                partedAt = static_cast<long>(i);
            }
        }
        const int same = partedAt < 0 && node->playbackDone() && node->rules.gameOver &&
                         node->rules.score == recording.finalScore &&
                         wellDigest(node->rules.board) == recording.wellDigest;
        node->leave();
        node->setPlayback(nullptr);
        ++played;
        return same ? nullptr : "the game's recording plays back to another end";
    }

    long played = 0;
    long partedAt = -1;  // the first update whose playback differed, or -1

private:
    Ref<GameNode> node;
    std::vector<uint64_t> liveFrames;
};

// Both wells of a match hold whole balls, and a finished match's recording
// plays back through a versus screen of its own to the same wells and games.
class VersusCheck {
public:
    VersusCheck() : node(new VersusNode()) { node->silent = 1; }

    const char* checkFrame(const VersusNode& versus) {
        for (int side = 0; side < 2; ++side) {
            if (const char* fault = checkBoard(versus.match.rules(side).board)) {
                return fault;
            }
            if (versus.match.pendingVoid(side) < 0) {
                return "a side has fewer than no void balls pending";
            }
        }
        if (!versus.match.matchOver()) {
            checked = 0;
            return nullptr;
        }
        if (checked) {
            return nullptr;
        }
        checked = 1;
        return checkPlayback(versus);
    }

    long played = 0;

private:
    const char* checkPlayback(const VersusNode& versus) {
        const Replay& recording = versus.recording();
        node->setPlayback(&recording);
        node->enter();
        while (!node->playbackDone()) {
            node->update(FrameTime);
        }
        const int same = node->match.matchOver() &&
                         versusWellDigest(node->match) == recording.wellDigest &&
                         versusWellDigest(node->match) == versusWellDigest(versus.match) &&
                         node->match.gamesWon(0) == versus.match.gamesWon(0) &&
                         node->match.gamesWon(1) == versus.match.gamesWon(1);
        node->leave();
        node->setPlayback(nullptr);
        ++played;
        return same ? nullptr : "the match's recording plays back to another end";
    }

    Ref<VersusNode> node;
    int checked = 0;
};

// --- the failure file ---

// Filled in before the first frame, so a crash only encodes and writes.
GameNode* recordedGame = nullptr;
char failurePath[4096];
uint32_t soakSeed = 0;
const SoakApplication* soakApp = nullptr;

void nameFailureFile(const std::string& dir) {
    long game = soakApp ? soakApp->games : 0;
    std::snprintf(failurePath, sizeof failurePath, "%s/soak-failure-%u-%ld.replay", dir.c_str(),
                  soakSeed, game);
}

// Also runs from a signal handler, where it is a best effort: encoding
// allocates, which a broken heap may not allow; the file and the message go
// out through plain system calls.
int writeFailureFile() {
    if (!recordedGame) {
        return 0;
    }
    // The game as it stands is its end, so `trimarble --replay` checks that
    // it comes to the same place.
    recordedGame->finishRecording();
    std::string bytes = encodeReplay(recordedGame->recording());
    int fd = open(failurePath, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fd < 0) {
        return 0;
    }
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) {
            close(fd);
            return 0;
        }
        done += static_cast<size_t>(n);
    }
    close(fd);
    return 1;
}

void reportCrash(const char* what) {
    int written = writeFailureFile();
    const char* head = "game_soak: ";
    ssize_t ignored = write(STDERR_FILENO, head, std::strlen(head));
    ignored = write(STDERR_FILENO, what, std::strlen(what));
    const char* tail = written ? "; the game so far is in " : "; no recording could be written to ";
    ignored = write(STDERR_FILENO, tail, std::strlen(tail));
    ignored = write(STDERR_FILENO, failurePath, std::strlen(failurePath));
    ignored = write(STDERR_FILENO, "\n", 1);
    (void)ignored;
}

void onCrashSignal(int signal) {
    std::signal(signal, SIG_DFL);
    reportCrash(strsignal(signal));
    std::raise(signal);
}

#ifdef SOAK_UNDER_SANITIZER
void onSanitizerDeath() {
    reportCrash("the sanitizer stopped the program");
}
#endif

void watchForCrashes() {
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) {
        std::signal(signal, onCrashSignal);
    }
#ifdef SOAK_UNDER_SANITIZER
    __sanitizer_set_death_callback(onSanitizerDeath);
#endif
}

// --- memory ---

long statusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0 && line.size() > length && line[length] == ':') {
            return std::strtol(line.c_str() + length + 1, nullptr, 10);
        }
    }
    return -1;
}

// --- reading a written recording back ---

int readReplay(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    Replay replay;
    int status = decodeReplay(bytes, &replay);
    if (status != ReplayRead) {
        std::printf("%s: %s\n", path.c_str(), replayStatusText(status));
        return 1;
    }
    std::printf("seed %u frames %zu changes %zu\n", replay.seed, replay.frameDts.size(),
                replay.changes.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, &options)) {
        return 2;
    }
    if (!options.readReplay.empty()) {
        return readReplay(options.readReplay);
    }
    if (!options.seedGiven) {
        options.seed =
            static_cast<uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    }
    soakSeed = options.seed;
    std::printf("soak: seed %u, %ld frames, drawing every %d\n", options.seed, options.frames,
                options.drawEvery);
    std::fflush(stdout);

    // Sound effects and music mix for real, into nothing.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", "/dev/null", 1);
    GLTestContext gl;
    if (!gl.ok()) {
        std::fprintf(stderr, "game_soak: no OpenGL context: %s\n", gl.error().c_str());
        return 2;
    }
    useCommittedData();
    setupGLState();
    // The play screen's seed stream is drawn from the program's generator.
    std::srand(options.seed);

    RandomPlayer player(options.seed);
    SoakScoreBook scores;
    ScreenProfile profile;
    profile.scores = &scores;
    std::unique_ptr<GameScreens> screens(new GameScreens(profile));
    screens->build();
    Ref<SoakApplication> app(new SoakApplication(player));
    screens->addTo(*app);
    GameNode* game = screens->gameNode();
    TitleNode* title = screens->titleNode();
    recordedGame = game;
    soakApp = app.get();

    nameFailureFile(options.outDir);
    watchForCrashes();

    PlaybackCheck playbackCheck;
    VersusCheck versusCheck;
    VersusNode* versus = screens->versusNode();
    PuzzleNode* puzzle = screens->puzzleNode();
    LessonNode* lesson = screens->lessonNode();
    long versusFrames = 0, timeAttackGames = 0;
    SceneFrames sceneFrames;
    const auto started = std::chrono::steady_clock::now();
    long titleExits = 0, draws = 0, titleFrames = 0, pausedFrames = 0, overFrames = 0,
         totalPoints = 0;
    long startRss = -1, startPeak = -1;
    const char* fault = nullptr;
    long frame = 0;
    for (; frame < options.frames && !fault; ++frame) {
        player.step(app->inGame() && game->paused);
        const int wasInGame = app->inGame();
        const long gameBefore = app->games;
        const Timers before = timersOf(*game);
        const int wasOver = game->rules.gameOver;
        if (!app->updateFrame(FrameTime)) {
            // The title's exit was chosen: the program would end here.
            ++titleExits;
            app->switchScene("Title");
        }
        if (options.everyScene) {
            visitAnUnvisitedWay(frame, options.frames, sceneFrames, timeAttackGames, *app, *game,
                                *versus);
        }
        sceneFrames.count(app->sceneName());
        if (app->games != gameBefore) {
            timeAttackGames += game->timeAttack;
            playbackCheck.restart();
            nameFailureFile(options.outDir);
            if (app->games == 2) {
                startRss = statusKb("VmRSS");
                startPeak = statusKb("VmHWM");
            }
        }
        if (options.drawEvery > 0 && frame % options.drawEvery == 0) {
            app->drawFrame(FrameTime);
            gl.swap();
            ++draws;
        }
        if (wasInGame && app->inGame() && app->games == gameBefore) {
            ++app->gameFrames;
            playbackCheck.follow(*game);
            pausedFrames += game->paused;
            overFrames += game->rules.gameOver;
            fault = checkGame(*game, before, app->lastScore);
            app->lastScore = game->rules.score;
            if (!fault && game->rules.gameOver && !wasOver) {
                totalPoints += game->rules.score;
                fault = playbackCheck.check(*game);
            }
            if (!fault && app->gameFrames == options.failAtFrame) {
                fault = "the check forced by --fail-at-frame";
            }
        } else if (app->inVersus()) {
            ++versusFrames;
            fault = versusCheck.checkFrame(*versus);
        } else if (app->inScene("Puzzle")) {
            fault = checkBoard(puzzle->rules.board);
        } else if (app->inScene("Lesson")) {
            fault = checkBoard(lesson->lesson.rules.board);
        } else if (app->inScene("Title")) {
            ++titleFrames;
            fault = checkTitle(*title);
        }
    }

    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    if (startRss < 0) {
        std::printf("soak: the run ended before a second game; memory is measured from its end\n");
        startRss = statusKb("VmRSS");
        startPeak = statusKb("VmHWM");
    }
    const long endRss = statusKb("VmRSS");
    const long endPeak = statusKb("VmHWM");
    std::printf("soak: %ld frames, %ld games, %ld title exits, %ld draws, %.1f s\n", frame,
                app->games, titleExits, draws, seconds);
    std::printf("soak: %ld frames on the title, %ld paused in play, %ld after game over\n",
                titleFrames, pausedFrames, overFrames);
    std::printf(
        "soak: %ld points in all, best game %d; %ld finished games played back to the same end\n",
        totalPoints, scores.table().bestScore(), playbackCheck.played);
    std::printf(
        "soak: %ld frames in versus matches; %ld finished matches played back to the same "
        "end\n",
        versusFrames, versusCheck.played);
    std::printf("soak: %ld time-attack games\n", timeAttackGames);
    sceneFrames.print();
    std::printf("memory: start %ld kB, end %ld kB (peak %ld kB at the start, %ld kB at the end)\n",
                startRss, endRss, startPeak, endPeak);
    int result = 0;
    if (!fault && options.everyScene && (sceneFrames.firstUnvisited() || !timeAttackGames)) {
        std::fprintf(stderr, "game_soak: the run never reached %s\n",
                     sceneFrames.firstUnvisited() ? sceneFrames.firstUnvisited() : "a time attack");
        result = 1;
    }
    if (fault) {
        const int written = writeFailureFile();
        if (playbackCheck.partedAt >= 0) {
            std::fprintf(stderr, "game_soak: the playback parted from the game at its update %ld\n",
                         playbackCheck.partedAt + 1);
        }
        std::fprintf(stderr, "game_soak: frame %ld, game %ld (its update %ld): %s; %s %s\n",
                     frame - 1, app->games, app->gameFrames, fault,
                     written ? "its recording is in" : "could not write its recording to",
                     failurePath);
        result = 1;
    }

    recordedGame = nullptr;
    soakApp = nullptr;
    screens.reset();
    return result;
}
