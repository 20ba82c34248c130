// The play screen's logic: entering a game, the frame's actions (live or
// played back), pause and the key card, what the rules report, game over and
// the collapse. Drawing is in GameNodeDraw.cpp.
#include "game/screens/GameNode_internal.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "app/Settings.h"
#include "audio/Player.h"
#include "game/records/Replay.h"
#include "game/records/ScoreStore.h"
#include "game/records/ScoreTable.h"
#include "game/records/StatisticsStore.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameAssets_internal.h"
#include "game/screens/WellGeometry_internal.h"
#include "graphics/Lettering.h"
#include "graphics/Sprite.h"

namespace {

// The collapse after game over steps the wreck at the pace the well settles.
constexpr float CollapseStepPause = PlayRules::BoardStepPause;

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

}  // namespace

// The seeds of the games take one number from the program's generator, before
// any frame has drawn from it, so the program's seed decides every pair of
// every game.
GameNode::GameNode()
    : smokeSprite(makeSprite("data/images/smog.png")),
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
      seedStream(static_cast<uint32_t>(std::rand())) {}

// Defined here, where the sprites' and players' types are complete.
GameNode::~GameNode() = default;

// --- entering and leaving ---

int GameNode::enter() {
    recorded.clear();
    playbackFrame = playbackChange = 0;
    frameActions = ActionSet();
    focusLost = 0;
    // The first game deals from the program's number itself, so a fixed
    // program seed names the same first game as it always has.
    const uint32_t liveSeed =
        gamesDealt++ == 0 ? static_cast<uint32_t>(seedStream) : nextSeed(&seedStream);
    recorded.seed = playback ? playback->seed : liveSeed;
    if (playback) {
        timeAttack = playback->isTimeAttack() ? 1 : 0;
    }
    recorded.mode = timeAttack ? Replay::TimeAttackMode : Replay::SoloMode;
    recordingOn = playback ? 0 : 1;
    if (recordingOn) {
        recorded.frameDts.reserve(ReservedFrames);
        recorded.changes.reserve(ReservedChanges);
    }
    if (timeAttack) {
        rules.startTimeAttack(recorded.seed);
    } else {
        rules.start(recorded.seed);
    }
    tally.begin(timeAttack ? StatisticsMode::TimeAttack : StatisticsMode::Endless,
                playback != nullptr);
    clockSeconds = -1;
    clockText[0] = 0;
    followClock();
    wrecking = 0;
    wreckTimer = 0.0f;
    confirmLatch = 0;
    // A pause or card key still held from the title must be let go first.
    paused = cardShown = cardPaused = 0;
    pauseLatch = cardLatch = 1;
    // The backdrop moves by the game's time, so a game played back moves it
    // as it moved live, and a pause holds it: its scene leaves it alone.
    if (backdrop) {
        backdrop->active = 0;
    }
    smoke.clear();
    flyingBalls.clear();
    scoreCounter.resetWave();
    scoreScale = 0.5f;
    scoreScaleVelocity = 0.0f;
    clock = 0.0f;
    chainShown = 0;
    chainAge = 0.0f;
    finalRank = newBest = 0;
    guide.forget();
    followGuide();
    playMusic("data/sounds/bgm.xm");
    return 1;
}

int GameNode::leave() {
    finishRecording();
    countGame(0);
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
    recorded.finalScore = rules.score;
    recorded.wellDigest = wellDigest(rules.board);
}

int GameNode::beginFrame(float* dt) {
    if (playback) {
        if (playbackDone()) {
            return 0;
        }
        const uint32_t frame = static_cast<uint32_t>(playbackFrame);
        *dt = playback->frameDts[playbackFrame++];
        const std::vector<ActionChange>& changes = playback->changes;
        for (; playbackChange < changes.size() && changes[playbackChange].frame <= frame;
             ++playbackChange) {
            const ActionChange& change = changes[playbackChange];
            if (change.player == Replay::FocusPlayer) {
                focusLost = change.held ? 1 : 0;
            } else if (change.player == 0) {
                frameActions = ActionSet(change.held & Replay::ActionsKept.toBits());
            }
        }
        return 1;
    }
    const uint32_t frame = static_cast<uint32_t>(recorded.frameDts.size());
    const ActionSet now(actionsHeld(0).toBits() & Replay::ActionsKept.toBits());
    if (now != frameActions) {
        frameActions = now;
        if (recordingOn) {
            recorded.changes.push_back(ActionChange{frame, 0, now.toBits()});
        }
    }
    const int lost = owner && !owner->hasFocus() ? 1 : 0;
    if (lost != focusLost) {
        focusLost = lost;
        if (recordingOn) {
            recorded.changes.push_back(
                ActionChange{frame, Replay::FocusPlayer, static_cast<uint32_t>(lost)});
        }
    }
    if (recordingOn) {
        recorded.frameDts.push_back(*dt);
    }
    return 1;
}

// --- one frame ---

// Every animation runs on the game's dt (a played-back game's recorded dt),
// and only while the game runs.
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
    scoreCounter.advance(dt);
    if (backdrop) {
        backdrop->advance(dt);
    }
    clock += dt;
    if (chainShown) {
        chainAge += dt;
        if (chainAge >= ChainShowTime) {
            chainShown = 0;
        }
    }

    if (rules.gameOver) {
        collapse(dt);
    } else {
        tally.advance(dt);
        rules.update(dt, frameActions);
        tally.follow(rules.events());
        followRules();
        followClock();
    }
    followGuide();
    advanceEffects(dt);
    return 1;
}

void GameNode::followGuide() {
    if (settingsKeeper) {
        showGuide = settingsKeeper->settings().landingGuide;
    }
    if (showGuide) {
        guide.follow(rules);
    } else {
        guide.forget();
    }
}

// --- pause and the key card ---

float GameNode::secondsUntilChange() const {
    return paused && !playback ? Still : 0.0f;
}

// Pause toggles, except after game over, when not paused, together with
// Confirm (a controller's Start): that leaves instead. Help opens the card,
// which pauses; closing it resumes only a pause the card made. Left and
// Right turn the card's page, the game being held. Without the focus the
// game pauses and waits for the player to resume it.
void GameNode::followPauseKeys() {
    bool card = frameActions.has(Action::Help);
    if (card && !cardLatch) {
        toggleCard();
    }
    cardLatch = card;
    if (cardShown) {
        cardPages.follow(frameActions);
    }

    bool pauseKey = frameActions.has(Action::Pause) &&
                    !(rules.gameOver && !paused && frameActions.has(Action::Confirm));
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
        cardPages.open();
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
    if (music) {
        if (on) {
            music->pause();
        } else {
            music->resume();
        }
    }
    // After game over the Start that resumes is also a confirm: it leaves
    // only once released and pressed again.
    if (!on && rules.gameOver) {
        confirmLatch = 1;
    }
}

int GameNode::hasFocus() {
    return !focusLost;
}

// --- what the rules did ---

void GameNode::followRules() {
    const PlayEvents& events = rules.events();
    for (int i = 0; i < events.size(); ++i) {
        const PlayEvent& event = events[i];
        switch (event.kind) {
            case PlayEventKind::Landed:
                playEffect(puwaSound.get());
                break;
            case PlayEventKind::BallsFell:
                playEffect(koroSound.get());
                break;
            case PlayEventKind::Matched:
                playEffect(pinSound.get());
                burstMarkedBalls();
                scoreCounter.restartWave();
                scoreScaleVelocity = 1.0f;
                if (event.chain >= 2) {
                    showChain(event.chain);
                }
                break;
            case PlayEventKind::GameOver:
                endGame();
                break;
            // A game alone sends and receives no void balls, and its matches
            // already showed what the settle cleared.
            case PlayEventKind::Settled:
            case PlayEventKind::VoidDropped:
                break;
        }
    }
}

// Marked balls are no longer drawn; smoke and a flying ball make them burst.
void GameNode::burstMarkedBalls() {
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns - 1; ++column) {
            if (rules.board.cell(column, row) != Board::Marked) {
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

void GameNode::endGame() {
    // A swap or confirm held as the game ends must be let go before it
    // leaves.
    if (rules.swapLatch || frameActions.has(Action::Confirm)) {
        confirmLatch = 1;
    }
    // The well as the game ends, before the heap is blown away.
    finishRecording();
    playMusic("data/sounds/gameover.xm");
    playEffect(endSound.get());
    recordGame();
    countGame(1);
}

void GameNode::countGame(int ended) {
    Statistics game;
    if (tally.finish(ended, &game) && statistics) {
        statistics->recordGame(game);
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
    std::snprintf(finalScoreText, sizeof finalScoreText, "%d", rules.score);
    finalRank = newBest = 0;
    rankText[0] = 0;
    // A game played back was recorded when it was played, if ever.
    if (!scores || playback || rules.score <= 0) {
        return;
    }
    const GameKind kind = timeAttack ? GameKind::TimeAttack : GameKind::Endless;
    const int bestBefore = scores->table(kind).bestScore();
    ScoreEntry game;
    game.score = rules.score;
    game.longestChain = rules.longestChain;
    game.pairsDropped = rules.pairsDropped;
    game.date = todayAsDate();
    finalRank = scores->record(game, kind);
    newBest = finalRank == 1 && game.score > bestBefore;
    if (finalRank == 1) {
        scores->keepBestGame(recorded);
    }
    if (finalRank > 0) {
        std::snprintf(rankText, sizeof rankText, "RANK %d", finalRank);
    }
}

// The whole seconds left, rounded up, so the clock shows 3:00 as the game
// starts and 0:00 only as it ends.
void GameNode::followClock() {
    if (!rules.timeLimited) {
        return;
    }
    const int seconds = static_cast<int>(std::ceil(rules.timeLeft));
    if (seconds == clockSeconds) {
        return;
    }
    clockSeconds = seconds;
    std::snprintf(clockText, sizeof clockText, "%d:%02d", seconds / 60, seconds % 60);
}

// --- after game over ---

const Board& GameNode::shownBoard() const {
    return wrecking ? wreck : rules.board;
}

// The heap is blown away from a copy of the well, taken at the first frame
// after game over, with the screen's own random numbers, as smoke is.
void GameNode::collapse(float dt) {
    if (!wrecking) {
        wreck = rules.board;
        wreckTimer = rules.boardStepTimer;
        wrecking = 1;
    }
    wreckTimer += dt;
    if (wreckTimer > CollapseStepPause) {
        wreck.step(0);
        wreckTimer = 0.0f;
    }

    // One random ball of the bottom row is blown away; the heap falls after it.
    int m = std::rand() % Board::Columns;
    float x = WellGeometry::offsetX(m);
    const int bottom = Board::Rows - 1;
    if (Board::isBall(wreck.cell(m, bottom))) {
        float y = WellGeometry::offsetY(bottom);
        spawnSmoke(x, y);
        spawnSmoke(x, y);
        spawnFlyingBall(x, y);
        wreck.removeBall(m, bottom);
    }
    int n = std::rand() % Board::Rows;
    spawnSmoke(x, WellGeometry::offsetY(n));

    // A swap or confirm still held from the last move must be released
    // first.
    const bool confirm = frameActions.has(Action::Confirm);
    if (!confirmLatch) {
        if (confirm) {
            switchScene("Title");
        }
    } else if (!confirm) {
        confirmLatch = 0;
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
