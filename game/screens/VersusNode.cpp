/*
 * Runs a match between two wells one frame at a time, live or from a recording. On each update
 * beginFrame() fills frameActions, menuActions and focusLost, either from the keys and the
 * computer, noting what changed, or from the recorded changes; the pause and match steps after it
 * work from these alike. The match then moves, and its events become sounds, texts and tallied
 * figures. Once a game is over, betweenGames() takes the place of the match's update until a
 * confirm. enter() resets this state, and the recording is closed by endMatch() or leave(),
 * whichever comes first.
 */
#include "game/screens/VersusNode_internal.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdio>

#include "app/Settings.h"
#include "audio/Player.h"
#include "game/records/StatisticsStore.h"
#include "game/records/VersusResults.h"
#include "game/screens/BackdropNode_internal.h"
#include "game/screens/GameAssets_internal.h"
#include "graphics/Lettering.h"
#include "graphics/Sprite.h"

namespace {

// Room for a long match's recording, made at enter() so that recording a
// steady frame allocates nothing.
constexpr size_t ReservedFrames = 1 << 17;
// Room for 16384 changes beside 131072 frames, which at 60 frames a second is about 36 minutes; a
// longer match is still recorded, but has to allocate.
constexpr size_t ReservedChanges = 1 << 14;

// SplitMix64, as the pair colours use, for the seed of each match.
uint32_t nextSeed(uint64_t* state) {
    *state += 0x9E3779B97F4A7C15ull;
    // The mixing works on a copy, so the state itself moves by the fixed step alone and cannot get
    // stuck, not even from 0.
    uint64_t z = *state;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<uint32_t>(z >> 32);
}

// The actions that pause, show the card and choose: the people's, never the
// computer's.
ActionSet menuActionsOf(const ActionSet sides[2], int opponent) {
    return opponent == VersusNode::TwoPlayers ? (sides[0] | sides[1]) : sides[0];
}

}  // namespace

// Both wells and the games won, for comparing a playback with its recording.
uint64_t versusWellDigest(const VersusMatch& match) {
    // The right well's digest is turned left by one bit before the XOR; otherwise two equal wells
    // would cancel to 0 and swapped wells would look the same. Games won go in as two bytes: 2 to
    // 1 adds 0x201.
    const uint64_t right = wellDigest(match.rules(1).board);
    return wellDigest(match.rules(0).board) ^ ((right << 1) | (right >> 63)) ^
           (static_cast<uint64_t>(match.gamesWon(0)) << 8 |
            static_cast<uint64_t>(match.gamesWon(1)));
}

VersusNode::VersusNode()
    : pausedSprite(makeSprite("data/images/paused.png")),
      smallLetters(new Lettering(LetteringFont::Small)),
      largeLetters(new Lettering(LetteringFont::Large)),
      pinSound(makePlayer("data/sounds/pin.wav")),
      koroSound(makePlayer("data/sounds/koro.wav")),
      puwaSound(makePlayer("data/sounds/puwa.wav")),
      endSound(makePlayer("data/sounds/end.wav")),
      seedStream(static_cast<uint32_t>(std::rand())) {}

VersusNode::~VersusNode() = default;

void VersusNode::setOpponent(int opponent) {
    // Anything outside 0 to Levels falls back to level 3, so -1 gives 3 while 0 stays TwoPlayers.
    opponentLevel = opponent < 0 || opponent > ComputerPlayer::Levels ? 3 : opponent;
}

int VersusNode::playerOf(int side) const {
    // Between two players the left well is the left hand's, player 2's.
    if (opponentLevel == TwoPlayers) {
        return side == 0 ? 1 : 0;
    }
    return 0;
}

// --- entering and leaving ---

int VersusNode::enter() {
    recorded.clear();
    if (playback) {
        setOpponent(playback->mode & Replay::OpponentMask);
    }
    recorded.seed = playback ? playback->seed : nextSeed(&seedStream);
    // The opponent is stored in the mode's bits, from which a playback takes it back above,
    // whatever setOpponent() was given before.
    recorded.mode = static_cast<uint16_t>(Replay::VersusMode | opponentLevel);
    recordingOn = playback ? 0 : 1;
    if (recordingOn) {
        recorded.frameDts.reserve(ReservedFrames);
        recorded.changes.reserve(ReservedChanges);
    }
    playbackFrame = playbackChange = 0;
    match.start(recorded.seed);
    guides[0].forget();
    guides[1].forget();
    followGuides();
    tally.begin(StatisticsMode::Versus, playback != nullptr);
    if (opponentLevel != TwoPlayers) {
        // Derived from the match's seed, so the same seed and level start the computer the same
        // way. In a playback its moves come from the recorded changes instead.
        computer.start(opponentLevel, recorded.seed ^ 0x5EEDu);
    }
    // Changes are recorded as differences from these, so a recording and its playback must both
    // begin with nothing held and the focus present.
    frameActions[0] = frameActions[1] = ActionSet();
    menuActions = ActionSet();
    focusLost = 0;
    paused = cardShown = 0;
    // Keys still held from the menu act only once let go.
    pauseLatch = cardLatch = confirmLatch = moveLatch = 1;
    bannerTime = 0.0f;
    choice = 0;
    clock = 0.0f;
    resultKept = 0;
    if (backdrop) {
        backdrop->active = 0;
    }
    stopAndRelease(music);
    if (!silent) {
        music.reset(makePlayer("data/sounds/bgm.xm"));
        playSound(music.get(), 1);
    }
    return 1;
}

int VersusNode::leave() {
    finishRecording();
    countMatch(0);
    stopAndRelease(music);
    return 1;
}

void VersusNode::playEffect(Player* sound) {
    if (!silent) {
        playSound(sound, 0);
    }
}

// --- recording and playing back ---

void VersusNode::setPlayback(const Replay* replay) {
    // Keeps the pointer alone: the replay must outlive its use here.
    playback = replay;
}

int VersusNode::playbackDone() const {
    return playback && playbackFrame >= playback->frameDts.size();
}

void VersusNode::finishRecording() {
    if (!recordingOn) {
        return;
    }
    recordingOn = 0;
    // The left side's score stands for the match; the right well is covered by the digest.
    recorded.finalScore = match.rules(0).score;
    recorded.wellDigest = versusWellDigest(match);
}

int VersusNode::beginFrame(float* dt) {
    if (playback) {
        if (playbackDone()) {
            return 0;
        }
        // Taken before the step forward, to number frames from 0 just as the recording does.
        const uint32_t frame = static_cast<uint32_t>(playbackFrame);
        *dt = playback->frameDts[playbackFrame++];
        const std::vector<ActionChange>& changes = playback->changes;
        // Relies on changes being in frame order. With changes at frames 0, 0 and 7, the first
        // frame applies two and the third waits for frame 7; until then the held actions carry
        // over.
        for (; playbackChange < changes.size() && changes[playbackChange].frame <= frame;
             ++playbackChange) {
            const ActionChange& change = changes[playbackChange];
            if (change.player == Replay::FocusPlayer) {
                focusLost = change.held ? 1 : 0;
            } else if (change.player < 2) {
                frameActions[change.player] = ActionSet(change.held);
            }
        }
        menuActions = menuActionsOf(frameActions, opponentLevel);
        return 1;
    }
    const uint32_t frame = static_cast<uint32_t>(recorded.frameDts.size());
    for (int side = 0; side < 2; ++side) {
        ActionSet now;
        if (side == 1 && opponentLevel != TwoPlayers) {
            // The computer plays only while the match runs, on the match's time.
            now = !paused && !match.gameOver() ? computer.update(*dt, match.view(1)) : ActionSet();
        } else {
            // Cut down to the kept actions before use, so the live match acts on no key the
            // recording would lose.
            now = ActionSet(actionsHeld(playerOf(side)).toBits() & Replay::ActionsKept.toBits());
        }
        // A key held for 100 frames costs two entries, its press and its release, each holding the
        // side's whole set of actions.
        if (now != frameActions[side]) {
            frameActions[side] = now;
            if (recordingOn) {
                recorded.changes.push_back(
                    ActionChange{frame, static_cast<uint8_t>(side), now.toBits()});
            }
        }
    }
    menuActions = menuActionsOf(frameActions, opponentLevel);
    const int lost = owner && !owner->hasFocus() ? 1 : 0;
    if (lost != focusLost) {
        focusLost = lost;
        if (recordingOn) {
            recorded.changes.push_back(
                ActionChange{frame, Replay::FocusPlayer, static_cast<uint32_t>(lost)});
        }
    }
    // Paused frames are kept too, since the pause is decided after this; a playback goes through
    // the same pauses.
    if (recordingOn) {
        recorded.frameDts.push_back(*dt);
    }
    return 1;
}

// --- one frame ---

int VersusNode::update(float dt) {
    if (!beginFrame(&dt)) {
        return 1;
    }
    followPauseKeys();
    // A move counts once, when pressed: a key held through the end of a
    // game does not turn the choice after it.
    const int move = menuActions.has(Action::Up) || menuActions.has(Action::Down) ||
                     menuActions.has(Action::Left) || menuActions.has(Action::Right);
    movePressed = move && !moveLatch;
    // Followed during a pause as well, so a key pressed then and still held afterwards is not
    // taken for a new press.
    moveLatch = move;
    if (paused) {
        return 1;
    }
    clock += dt;
    if (backdrop) {
        backdrop->advance(dt);
    }
    if (match.gameOver()) {
        betweenGames(dt);
        return 1;
    }
    // Reached neither in a pause nor between games, so the tally gets playing time alone.
    tally.advance(dt);
    match.update(dt, frameActions[0], frameActions[1]);
    for (int side = 0; side < (opponentLevel == TwoPlayers ? 2 : 1); ++side) {
        tally.follow(match.rules(side).events());
    }
    followEvents();
    followGuides();
    // Has to follow followEvents(), which writes the game's winner into bannerText; endMatch()
    // puts the match's winner over it.
    if (match.matchOver()) {
        endMatch();
    }
    return 1;
}

int VersusNode::guided(int side) const {
    return showGuide && (opponentLevel == TwoPlayers || side == 0);
}

// The guides read the wells after the match's update and predict again only
// for a pair that moved, swapped or came in.
void VersusNode::followGuides() {
    if (settingsKeeper) {
        showGuide = settingsKeeper->settings().landingGuide;
    }
    for (int side = 0; side < 2; ++side) {
        if (guided(side)) {
            guides[side].follow(match.rules(side));
        } else {
            guides[side].forget();
        }
    }
}

// P or Pause from any person toggles; F1 shows the card, which pauses, and
// Left or Right turn its page; a lost focus pauses and waits for the player
// to resume.
void VersusNode::followPauseKeys() {
    const int card = menuActions.has(Action::Help);
    if (card && !cardLatch) {
        cardShown = !cardShown;
        cardPages.open();
        // Closing the card resumes the match, even one that was already paused when the card
        // opened.
        setPaused(cardShown);
    }
    cardLatch = card;
    if (cardShown) {
        cardPages.follow(menuActions);
    }
    const int pauseKey = menuActions.has(Action::Pause) && !match.gameOver();
    if (pauseKey && !pauseLatch) {
        setPaused(!paused);
        cardShown = 0;
    }
    pauseLatch = pauseKey;
    // Applied after the keys and on every frame without focus, so no key can resume until the
    // focus is back.
    if (focusLost) {
        setPaused(1);
    }
}

void VersusNode::setPaused(int on) {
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
}

void VersusNode::followEvents() {
    for (int side = 0; side < 2; ++side) {
        const PlayEvents& events = match.rules(side).events();
        for (int i = 0; i < events.size(); ++i) {
            switch (events[i].kind) {
                case PlayEventKind::Landed:
                    playEffect(puwaSound.get());
                    break;
                case PlayEventKind::BallsFell:
                case PlayEventKind::VoidDropped:
                    playEffect(koroSound.get());
                    break;
                case PlayEventKind::Matched:
                    playEffect(pinSound.get());
                    break;
                case PlayEventKind::GameOver:
                case PlayEventKind::Settled:
                    break;
            }
        }
        std::snprintf(scoreText[side], sizeof scoreText[side], "%d", match.rules(side).score);
    }
    // Happens once a game, because update() goes to betweenGames() from the next frame on.
    if (match.gameOver()) {
        playEffect(endSound.get());
        bannerTime = 0.0f;
        // A confirm or swap still held from play must be let go before it can answer the banner.
        confirmLatch = 1;
        const int game = match.gamesPlayed() - 1;
        const int winner = match.gameResult(game);
        const char* who = winner == VersusMatch::Draw   ? "DRAW"
                          : opponentLevel == TwoPlayers ? (winner == 0 ? "P1 WINS" : "P2 WINS")
                                                        : (winner == 0 ? "YOU WIN" : "CPU WINS");
        std::snprintf(bannerText, sizeof bannerText, "%s", who);
        std::snprintf(winsText, sizeof winsText, "%d - %d", match.gamesWon(0), match.gamesWon(1));
    }
}

void VersusNode::endMatch() {
    finishRecording();
    // resultKept stays 1 until the next enter(), so a match is entered in the results at most
    // once.
    if (!resultKept && results && !playback && opponentLevel != TwoPlayers) {
        results->recordMatch(opponentLevel, match.matchWinner() == 0);
    }
    resultKept = 1;
    countMatch(1);
    if (opponentLevel == TwoPlayers) {
        std::snprintf(bannerText, sizeof bannerText, "%s",
                      match.matchWinner() == 0 ? "P1 WINS THE MATCH" : "P2 WINS THE MATCH");
    } else {
        std::snprintf(bannerText, sizeof bannerText, "%s",
                      match.matchWinner() == 0 ? "YOU WIN THE MATCH" : "CPU WINS THE MATCH");
    }
}

void VersusNode::countMatch(int ended) {
    Statistics figures;
    // The tally is closed even when there is no statistics book to take its figures.
    if (tally.finish(ended, &figures) && statistics) {
        statistics->recordGame(figures);
    }
}

// The banner holds for BannerPause; then a confirm starts the next game, or
// after the match takes the chosen way: again, or back to the title.
void VersusNode::betweenGames(float dt) {
    bannerTime += dt;
    const int confirm = menuActions.has(Action::Confirm) || menuActions.has(Action::Swap);
    if (match.matchOver() && movePressed) {
        choice = !choice;
    }
    if (confirmLatch) {
        confirmLatch = confirm;
        return;
    }
    // An early press is not latched: one made at 0.8 seconds and still held at 1.0 goes through
    // then.
    if (!confirm || bannerTime < BannerPause) {
        return;
    }
    confirmLatch = 1;
    if (!match.matchOver()) {
        match.nextGame();
        return;
    }
    if (choice == 0) {
        // Leaving first closes the recording, tally and music of the old match before enter()
        // clears them for a new one.
        leave();
        enter();
        return;
    }
    switchScene("Title");
}
