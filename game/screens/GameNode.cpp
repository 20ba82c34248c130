// The play screen's rules: entering a game, the player's control, landing and
// settling, scoring, game over and the collapse. Drawing is in GameNodeDraw.cpp.
#include "game/screens/GameNode_internal.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

#include "audio/Player.h"
#include "core/KeyCode.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameAssets_internal.h"
#include "game/rules/KeyRepeat.h"
#include "graphics/Lettering.h"
#include "game/rules/Pair.h"
#include "game/records/Replay.h"
#include "game/records/ScoreStore.h"
#include "game/records/ScoreTable.h"
#include "game/screens/WellGeometry_internal.h"
#include "graphics/Sprite.h"

namespace {

constexpr float BoardStepPause = 0.03f;  // seconds between board steps
constexpr float MatchPause = -0.5f;      // a match holds the next step ~0.53 s
constexpr float StartFallInterval = 1.5f;
constexpr float FallIntervalStep = 0.01f;  // faster by this for every match
constexpr float FastestFall = 0.1f;
constexpr float LandingFallDelay = -1.0f;  // a new pair waits an extra second

// Room for a long game's recording, made at enter() so that recording a
// steady frame allocates nothing.
constexpr size_t ReservedFrames = 1 << 16;
constexpr size_t ReservedChanges = 1 << 12;

// SplitMix64, as the pair colours use, for the seed of each game.
uint32_t nextSeed(uint64_t* state) {
    *state += 0x9E3779B97F4A7C15ull;
    uint64_t z = *state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z >> 32);
}

const char* const BallPictures[6] = {
    "data/images/redball.png",       "data/images/blueball.png",   "data/images/greenball.png",
    "data/images/lightblueball.png", "data/images/yellowball.png", "data/images/voidball.png",
};

}  // namespace

// The seeds of the games take one number from the program's generator, before
// any frame has drawn from it, so the program's seed decides every pair of
// every game.
GameNode::GameNode()
    : blockSprite(makeSprite("data/images/block.png")),
      smokeSprite(makeSprite("data/images/smog.png")),
      bannerSprite(makeSprite("data/images/gameover.png")),
      pausedSprite(makeSprite("data/images/paused.png")),
      nextSprite(makeSprite("data/images/next.png")),
      pressSpaceSprite(makeSprite("data/images/pressspace.png")),
      keyCardSprite(makeSprite("data/images/keycard.png")),
      smallLetters(new Lettering(LetteringFont::Small)),
      largeLetters(new Lettering(LetteringFont::Large)),
      pinSound(makePlayer("data/sounds/pin.wav")),
      koroSound(makePlayer("data/sounds/koro.wav")),
      puwaSound(makePlayer("data/sounds/puwa.wav")),
      endSound(makePlayer("data/sounds/end.wav")),
      seedStream(static_cast<uint32_t>(std::rand())) {
    for (int colour = 0; colour < 6; ++colour) {
        ballSprites[colour].reset(makeSprite(BallPictures[colour]));
    }
}

// Defined here, where the sprites' and players' types are complete.
GameNode::~GameNode() = default;

// --- entering and leaving ---

void GameNode::resetPiecePosition() {
    pieceColumn = Pair::StartColumn;
    pieceRow = Pair::StartRow;
    repeatTimer = 0.0f;
}

int GameNode::enter() {
    recorded.clear();
    playbackFrame = playbackChange = 0;
    for (uint8_t& key : keysDown) {
        key = 0;
    }
    focusLost = 0;
    // The first game deals from the program's number itself, so a fixed
    // program seed names the same first game as it always has.
    const uint32_t liveSeed =
        gamesDealt++ == 0 ? static_cast<uint32_t>(seedStream) : nextSeed(&seedStream);
    recorded.seed = playback ? playback->seed : liveSeed;
    recordingOn = playback ? 0 : 1;
    if (recordingOn) {
        recorded.frameDts.reserve(ReservedFrames);
        recorded.changes.reserve(ReservedChanges);
    }
    pairColours.reseed(recorded.seed);
    resetPiecePosition();
    currentLeft = pairColours.next();
    currentRight = pairColours.next();
    nextLeft = pairColours.next();
    nextRight = pairColours.next();
    rotateLatch = moveLatch = busy = gameOver = 0;
    // A pause or card key still held from the title must be let go first.
    paused = cardShown = cardPaused = 0;
    pauseLatch = cardLatch = 1;
    if (backdrop) {
        backdrop->still = 0;
    }
    boardStepTimer = fallTimer = 0.0f;
    fallInterval = StartFallInterval;
    smoke.clear();
    flyingBalls.clear();
    score.setScore(0);
    scoreScale = 0.5f;
    scoreScaleVelocity = 0.0f;
    clock = 0.0f;
    chainShown = 0;
    chainAge = 0.0f;
    pairsDropped = longestChain = 0;
    finalRank = newBest = 0;
    // The whole board, not only its cells: the collapse of the last game may
    // have stopped between a roll and a fall, and a game must settle as on a
    // fresh screen for its recording to play back the same anywhere.
    board = Board();
    playMusic("data/sounds/bgm.xm");
    return 1;
}

int GameNode::leave() {
    finishRecording();
    stopAndRelease(music);
    return 1;
}

void GameNode::playMusic(const char* path) {
    stopAndRelease(music);
    if (!silent) {
        music.reset(makePlayer(path));
        playSound(music.get(), 1);
    }
}

void GameNode::playEffect(Player* sound) {
    if (!silent) {
        playSound(sound, 0);
    }
}

// --- recording and playing back ---

void GameNode::setPlayback(const Replay* replay) {
    playback = replay;
}

int GameNode::playbackDone() const {
    return playback && playbackFrame >= playback->frameDts.size();
}

void GameNode::finishRecording() {
    if (!recordingOn) {
        return;
    }
    recordingOn = 0;
    recorded.finalScore = score.score();
    recorded.wellDigest = wellDigest(board);
}

void GameNode::setSnapshotKey(uint16_t key, uint8_t down) {
    if (key == Replay::FocusKey) {
        focusLost = down;
    } else {
        keysDown[key & 0xFF] = down;
    }
}

int GameNode::beginFrame(float* dt) {
    if (playback) {
        if (playbackDone()) {
            return 0;
        }
        const uint32_t frame = static_cast<uint32_t>(playbackFrame);
        *dt = playback->frameDts[playbackFrame++];
        const std::vector<KeyChange>& changes = playback->changes;
        while (playbackChange < changes.size() && changes[playbackChange].frame <= frame) {
            setSnapshotKey(changes[playbackChange].key, changes[playbackChange].down);
            ++playbackChange;
        }
        return 1;
    }
    const uint32_t frame = static_cast<uint32_t>(recorded.frameDts.size());
    for (int i = 0; i < GameKeyCount; ++i) {
        const uint16_t key = GameKeys[i];
        const uint8_t down = Node::isKeyDown(key) ? 1 : 0;
        if (down != keysDown[key]) {
            keysDown[key] = down;
            if (recordingOn) {
                recorded.changes.push_back(KeyChange{frame, key, down});
            }
        }
    }
    const int lost = owner && !owner->hasFocus() ? 1 : 0;
    if (lost != focusLost) {
        focusLost = lost;
        if (recordingOn) {
            recorded.changes.push_back(
                KeyChange{frame, Replay::FocusKey, static_cast<uint8_t>(lost)});
        }
    }
    if (recordingOn) {
        recorded.frameDts.push_back(*dt);
    }
    return 1;
}

int GameNode::isKeyDown(int scanCode) {
    if (scanCode >= 0 && scanCode < 256 && isGameKey(static_cast<uint16_t>(scanCode))) {
        return keysDown[scanCode];
    }
    return Node::isKeyDown(scanCode);
}

// --- one frame ---

int GameNode::update(float dt) {
    if (!beginFrame(&dt)) {
        return 1;
    }
    followPauseKeys();
    if (paused) {
        return 1;
    }
    scoreScaleVelocity -= 2.0f * dt;
    scoreScale += scoreScaleVelocity * dt;
    if (scoreScale < 0.5f) {
        scoreScale = 0.5f;
    }
    clock += dt;
    if (chainShown) {
        chainAge += dt;
        if (chainAge >= ChainShowTime) {
            chainShown = 0;
        }
    }

    if (gameOver) {
        collapse(dt);
    } else if (busy) {
        driveBoard(dt);
    } else {
        control(dt);
    }
    advanceEffects(dt);
    return 1;
}

// --- pause and the key card ---

// P and Pause toggle, and so does a controller's Start except after game
// over, where it leaves instead (unless it is resuming). F1 opens the card,
// which pauses; closing it resumes only a pause the card made. Without the
// focus the game pauses and waits for the player to resume it.
void GameNode::followPauseKeys() {
    bool card = isKeyDown(KeyF1) != 0;
    if (card && !cardLatch) {
        toggleCard();
    }
    cardLatch = card;

    bool pauseKey = isKeyDown(KeyP) || isKeyDown(KeyPause) ||
                    ((!gameOver || paused) && isKeyDown(KeyControllerStart));
    if (pauseKey && !pauseLatch) {
        setPaused(!paused);
        if (!paused) {
            cardShown = cardPaused = 0;  // the card would hide the game
        }
    }
    pauseLatch = pauseKey;

    if (!hasFocus()) {
        setPaused(1);
        cardPaused = 0;  // the player's pause now, whatever made it
    }
}

void GameNode::toggleCard() {
    if (!cardShown) {
        cardShown = 1;
        cardPaused = !paused;
        setPaused(1);
        return;
    }
    cardShown = 0;
    if (cardPaused) {
        setPaused(0);
    }
    cardPaused = 0;
}

void GameNode::setPaused(int on) {
    if (on == paused) {
        return;
    }
    paused = on;
    if (backdrop) {
        backdrop->still = on;
    }
    if (music) {
        if (on) {
            music->pause();
        } else {
            music->resume();
        }
    }
    // After game over the Start that resumes is also a confirm key: it
    // leaves only once released and pressed again.
    if (!on && gameOver) {
        rotateLatch = 1;
    }
}

int GameNode::hasFocus() {
    return !focusLost;
}

// --- settling ---

void GameNode::driveBoard(float dt) {
    boardStepTimer += dt;
    if (!(boardStepTimer > BoardStepPause)) {
        return;
    }
    busy = board.step(1);
    if (board.ballsFell() == 1) {
        playEffect(koroSound.get());
    }
    if (board.groupsMarked() == 1) {
        playEffect(pinSound.get());
        boardStepTimer = MatchPause;
        burstMarkedBalls();
        score.addScore(board.clearedCount() * board.chain());
        scoreScaleVelocity = 1.0f;
        if (board.chain() > longestChain) {
            longestChain = board.chain();
        }
        if (board.chain() >= 2) {
            showChain(board.chain());
        }
        fallInterval -= FallIntervalStep;
        if (fallInterval < FastestFall) {
            fallInterval = FastestFall;
        }
    } else {
        boardStepTimer = 0.0f;
    }
    if (!busy) {
        bringInNextPair();
    }
}

// Marked balls are no longer drawn; smoke and a flying ball make them burst.
void GameNode::burstMarkedBalls() {
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns - 1; ++column) {
            if (board.cell(column, row) != Board::Marked) {
                continue;
            }
            float x = WellGeometry::offsetX(column);
            float y = WellGeometry::offsetY(row);
            spawnSmoke(x, y);
            spawnSmoke(x, y);
            spawnSmoke(x, y);
            spawnFlyingBall(x, y);
        }
    }
}

void GameNode::bringInNextPair() {
    resetPiecePosition();
    if (Pair::topBlocked(board)) {
        gameOver = 1;
    }
    currentLeft = nextLeft;
    currentRight = nextRight;
    nextLeft = pairColours.next();
    nextRight = pairColours.next();
    if (gameOver) {
        // A confirm key held as the game ends must be let go before it leaves.
        if (actionsHeld(0).has(Action::Confirm)) {
            rotateLatch = 1;
        }
        // The well as the game ends, before the heap is blown away.
        finishRecording();
        playMusic("data/sounds/gameover.xm");
        playEffect(endSound.get());
        recordGame();
    }
}

// --- the chain note and the record of the game ---

// Each step of a chain replaces the note with its own number.
void GameNode::showChain(int chain) {
    chainShown = chain;
    chainAge = 0.0f;
    std::snprintf(chainText, sizeof chainText, "CHAIN \xC3\x97%d", chain);
}

float GameNode::chainAlpha() const {
    if (!chainShown) {
        return 0.0f;
    }
    float left = 2.0f * (1.0f - chainAge / ChainShowTime);
    return left > 1.0f ? 1.0f : left < 0.0f ? 0.0f : left;
}

// Called once, as the game ends. The best score is read before the game goes
// in, so a game that takes first place from nobody or from a lower score is
// a new best, and one that only ties it is not. A game that scored nothing is
// not one of the best games and would only push real ones down the table.
void GameNode::recordGame() {
    std::snprintf(finalScoreText, sizeof finalScoreText, "%d", score.score());
    finalRank = newBest = 0;
    rankText[0] = 0;
    // A game played back was recorded when it was played, if ever.
    if (!scores || playback || score.score() <= 0) {
        return;
    }
    const int bestBefore = scores->table().bestScore();
    ScoreEntry game;
    game.score = score.score();
    game.longestChain = longestChain;
    game.pairsDropped = pairsDropped;
    game.date = todayAsDate();
    finalRank = scores->record(game);
    newBest = finalRank == 1 && game.score > bestBefore;
    if (finalRank == 1) {
        scores->keepBestGame(recorded);
    }
    if (finalRank > 0) {
        std::snprintf(rankText, sizeof rankText, "RANK %d", finalRank);
    }
}

// --- the player's control ---

void GameNode::control(float dt) {
    if (isKeyDown(KeyPad5) || isKeyDown(KeySpace) || isKeyDown(KeyControllerB)) {
        if (!rotateLatch) {
            std::swap(currentLeft, currentRight);
        }
        rotateLatch = 1;
    } else {
        rotateLatch = 0;
    }

    fallTimer += dt;
    KeyRepeat::Held held;
    held.left = isKeyDown(KeyLeft) || isKeyDown(KeyPad4);
    held.right = isKeyDown(KeyRight) || isKeyDown(KeyPad6);
    held.down = isKeyDown(KeyDown) || isKeyDown(KeyPad2);

    // The latch and the timer stay fields of their own, read by tests and
    // reset on entering and on each new pair.
    KeyRepeat repeat;
    repeat.latch = moveLatch;
    repeat.timer = repeatTimer;
    KeyRepeat::Moves moves = repeat.step(held, fallTimer > fallInterval, dt);
    moveLatch = repeat.latch;
    repeatTimer = repeat.timer;

    if (moves.slide != 0 && piece().canSlide(board, moves.slide)) {
        pieceColumn += moves.slide;
    }
    if (moves.drop) {
        if (piece().canDrop(board)) {
            ++pieceRow;
            fallTimer = 0.0f;
        } else {
            landPair();
        }
    }
}

Pair GameNode::piece() const {
    return Pair{pieceColumn, pieceRow};
}

// Both balls go into the well where they are; the board then lets an
// unsupported one fall (pairs split on landing).
void GameNode::landPair() {
    piece().land(board, currentLeft, currentRight);
    ++pairsDropped;
    busy = 1;
    boardStepTimer = 0.0f;
    fallTimer = LandingFallDelay;
    playEffect(puwaSound.get());
}

// --- after game over ---

void GameNode::collapse(float dt) {
    boardStepTimer += dt;
    if (boardStepTimer > BoardStepPause) {
        board.step(0);
        boardStepTimer = 0.0f;
    }

    // One random ball of the bottom row is blown away; the heap falls after it.
    int m = std::rand() % Board::Columns;
    float x = WellGeometry::offsetX(m);
    const int bottom = Board::Rows - 1;
    if (Board::isBall(board.cell(m, bottom))) {
        float y = WellGeometry::offsetY(bottom);
        spawnSmoke(x, y);
        spawnSmoke(x, y);
        spawnFlyingBall(x, y);
        board.removeBall(m, bottom);
    }
    int n = std::rand() % Board::Rows;
    spawnSmoke(x, WellGeometry::offsetY(n));

    // A swap or confirm key still held from the last move must be released
    // first.
    bool confirm = actionsHeld(0).has(Action::Confirm);
    if (!rotateLatch) {
        if (confirm) {
            switchScene("Title");
        }
    } else if (!confirm) {
        rotateLatch = 0;
    }
}

// --- effects ---

void GameNode::spawnSmoke(float x, float y) {
    if (SmokePuff* puff = smoke.add()) {
        *puff = makeSmokePuff(x, y);
    }
}

void GameNode::spawnFlyingBall(float x, float y) {
    if (FlyingBall* ball = flyingBalls.add()) {
        *ball = makeFlyingBall(x, y);
    }
}

void GameNode::advanceEffects(float dt) {
    smoke.advanceAll(dt, advanceSmokePuff);
    flyingBalls.advanceAll(dt, advanceFlyingBall);
}
