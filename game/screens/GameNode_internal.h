#pragma once

#include <cstddef>
#include <cstdint>

#include "core/Node.h"
#include "core/RefCounted.h"
#include "game/records/Replay.h"
#include "game/records/StatisticsTally.h"
#include "game/rules/Board.h"
#include "game/rules/PlayRules.h"
#include "game/screens/CardPages_internal.h"
#include "game/screens/Effects_internal.h"
#include "game/screens/PairGuide_internal.h"
#include "game/screens/RulesPage_internal.h"
#include "game/screens/ScoreCounter_internal.h"
#include "game/screens/WellArt_internal.h"

class BackdropNode;
class Lettering;
class Player;
class ScoreBook;
class SettingsKeeper;
class StatisticsBook;
class Sprite;

// The play screen: one game from the first pair to game over and back to the
// title. Runs player 1's PlayRules on the actions it holds, turns what the
// rules report into sounds, smoke, flying balls and the chain note, pauses,
// shows the key card (its keys page and, turned with Left or Right, its rules
// page), and blows the heap away after game over.
class GameNode : public Node {
public:
    GameNode();
    ~GameNode() override;

    // Starts a new game with a fresh well and the play music.
    int enter() override;
    // Stops the music.
    int leave() override;
    // One frame of game logic; always 1. While paused only Pause, Help and
    // the focus are looked at: no timer advances.
    int update(float dt) override;
    int updateInactive(float) override { return 1; }
    // Walls, well, pairs, effects, banner and score.
    // While paused the balls are hidden under "PAUSED"; the key card on top.
    int draw(float dt) override;
    // Still while paused, the key card shown or not: nothing moves until a
    // key does. A played-back game takes a recorded frame every frame.
    float secondsUntilChange() const override;
    // Every game records itself from enter(): its seed, each update's dt and
    // the changes of player 1's actions (Replay::ActionsKept) and of the
    // focus. finalScore and wellDigest are filled in at game over. Recording
    // stops at game over.
    const Replay& recording() const { return recorded; }
    // Ends the recording of a game left before game over (the player quit):
    // its final score and well are those of the last update. Nothing changes
    // after game over or for a played-back game.
    void finishRecording();
    // Plays a recording back (set before enter(); null plays live). The game
    // then takes its seed, actions, focus and each update's dt from it,
    // ignoring the owner's actions and focus and the dt passed in; a played-back game
    // never records into the scores.
    void setPlayback(const Replay* replay);  // not owned
    // 1 once a played-back game has used every recorded frame; it then stands
    // still.
    int playbackDone() const;
    // 1: no music and no sound effects (the title's demo).
    int silent = 0;
    // 1: the games entered are time-attack games (PlayRules::startTimeAttack),
    // their clock shown above the well and their scores kept in the
    // time-attack table; 0: endless games. Set before enter(); a played-back
    // game takes its recording's mode instead.
    int timeAttack = 0;

    // Effects, at positions relative to the well origin.
    void spawnSmoke(float x, float y);
    void spawnFlyingBall(float x, float y);

    // --- state, read by the drawing and by tests ---
    PlayRules rules;  // the game itself: well, pair, timers, score
    // After game over the heap is blown away from a copy of the well, so the
    // rules keep the well the game ended with.
    Board wreck;
    int wrecking = 0;         // 1 once the collapse has taken its copy
    float wreckTimer = 0.0f;  // seconds since the wreck's last step
    EffectTable<SmokePuff, 256> smoke;
    EffectTable<FlyingBall, 154> flyingBalls;
    float clock = 0.0f;
    ScoreCounter scoreCounter;  // draws rules.score
    float scoreScale = 0.5f;
    float scoreScaleVelocity = 0.0f;
    int paused = 0;
    int pauseLatch = 0;  // a pause is held: it acts again once released
    int cardShown = 0;   // the key card is over the screen
    int cardPaused = 0;  // the card paused the game, so closing it resumes
    int cardLatch = 0;
    CardPages cardPages;   // the card's page: the keys, or the rules (Left and Right turn it)
    int confirmLatch = 0;  // after game over: a confirm must be let go before it leaves
    BackdropNode* backdrop = nullptr;  // not owned; moved by the game's time from enter()

    // "CHAIN ×N" over the well: the chain it shows (0 when none) and how
    // long it has shown, in seconds; it is gone after ChainShowTime.
    static constexpr float ChainShowTime = 1.0f;
    int chainShown = 0;
    float chainAge = 0.0f;
    // 1 while it shows, falling to 0 over its second half.
    float chainAlpha() const;

    // The landing guide: where the falling pair will rest and what it will
    // clear, predicted only when the pair moves, swaps or comes in. It reads
    // the rules and never changes them.
    PairGuide guide;
    // 1: the guide is drawn. Each update takes the player's landingGuide
    // setting from settingsKeeper when there is one (not owned; G changes it
    // through the sound keys' node).
    int showGuide = 1;
    SettingsKeeper* settingsKeeper = nullptr;

    // Where a finished game is recorded; not owned, null records nothing.
    ScoreBook* scores = nullptr;
    // Where a game's figures go as it ends or is left (StatisticsTally);
    // not owned, null counts nothing. A played-back game counts nothing.
    StatisticsBook* statistics = nullptr;
    // After game over: the game's rank in the table (0 when not kept or not
    // recorded), and 1 when it beat every game kept before.
    int finalRank = 0;
    int newBest = 0;

private:
    void followPauseKeys();
    void setPaused(int on);
    void toggleCard();
    // The focus as it stood when this frame's update began.
    int hasFocus();
    // Reads this frame's actions and focus (live, recording their changes) or
    // takes them and the frame's dt from the recording played back; 0 when a
    // played-back game has no frames left.
    int beginFrame(float* dt);
    void playEffect(Player* sound);
    void playMusic(const char* path);
    // Sounds and shows what this update's rules did.
    void followRules();
    void burstMarkedBalls();
    void endGame();
    void collapse(float dt);
    void advanceEffects(float dt);
    void showChain(int chain);
    void recordGame();
    // Hands the tally's figures to the statistics; ended 0 for a game left.
    void countGame(int ended);
    // The well as drawn: the rules' well, or its wreck after game over.
    const Board& shownBoard() const;

    // Takes the guide's setting and predicts again when the pair changed.
    void followGuide();
    void drawFlyingBalls();
    void drawSmoke();
    void drawBanner();
    void drawScore();
    void drawLabels();
    void drawCard();
    void drawChain();
    void drawFinalScore();
    void drawClock();
    // Rewrites clockText when the whole seconds left have changed.
    void followClock();

    WellArt art;
    RulesPage rulesPage;
    Ref<Sprite> smokeSprite;
    Ref<Sprite> bannerSprite;
    Ref<Sprite> pausedSprite;
    Ref<Sprite> nextSprite;
    Ref<Sprite> pressSpaceSprite;
    Ref<Sprite> keyCardSprite;
    Ref<Lettering> smallLetters;
    Ref<Lettering> largeLetters;
    // Made when their numbers change, so drawing builds no strings.
    char chainText[24] = {};
    char finalScoreText[16] = {};
    char rankText[16] = {};
    // The time-attack clock as "m:ss", and the whole seconds it shows.
    char clockText[16] = {};
    int clockSeconds = -1;

public:
    // The clock as drawn ("3:00" as a time-attack game starts); empty for an
    // endless game.
    const char* clockLine() const { return clockText; }

private:
    Ref<Player> pinSound;
    Ref<Player> koroSound;
    Ref<Player> puwaSound;
    Ref<Player> endSound;
    Ref<Player> music;

    // Seeds of the games this node plays, one drawn at each enter().
    uint64_t seedStream = 0;
    int gamesDealt = 0;
    Replay recorded;
    int recordingOn = 0;
    StatisticsTally tally;
    const Replay* playback = nullptr;
    size_t playbackFrame = 0;   // the next frame of the playback to use
    size_t playbackChange = 0;  // the next change of the playback to apply
    // Player 1's actions and the focus as this frame's update sees them: read
    // once as it begins, or taken from the recording played back.
    ActionSet frameActions;
    int focusLost = 0;
};
