#pragma once

#include <cstdint>

#include "core/Node.h"
#include "core/RefCounted.h"
#include "game/opponent/ComputerPlayer.h"
#include "game/records/Replay.h"
#include "game/records/StatisticsTally.h"
#include "game/rules/VersusMatch.h"
#include "game/screens/CardPages_internal.h"
#include "game/screens/PairGuide_internal.h"
#include "game/screens/RulesPage_internal.h"
#include "game/screens/WellArt_internal.h"

class BackdropNode;
class Lettering;
class Player;
class SettingsKeeper;
class Sprite;
class StatisticsBook;
class VersusBook;

// The versus screen: two wells side by side and a strip between them with
// both NEXT pairs, both scores, each side's pending void balls and the games
// won. The left well is player 1's against the computer, which plays the
// right one at its level; between two players the left well is the second
// player's (the letter keys, under the left hand) and the right one the
// first's (the arrows). Pause or a lost focus stops both wells. A banner
// between games shows who won; after the match, a choice: play again or back
// to the title.
class VersusNode : public Node {
public:
    static constexpr int TwoPlayers = 0;  // the opponent: 0, or the computer's level 1 to 5

    VersusNode();
    ~VersusNode() override;

    // The match the next enter() starts: against the computer at a level,
    // or TwoPlayers.
    void setOpponent(int opponent);
    int opponent() const { return opponentLevel; }

    // Starts a match with a fresh seed and the play music.
    int enter() override;
    int leave() override;
    int update(float dt) override;
    int updateInactive(float) override { return 1; }
    int draw(float dt) override;
    // A paused match stands still until a key; a playback runs on.
    float secondsUntilChange() const override { return paused && !playback ? Still : 0.0f; }

    // The match as recorded from enter(): its seed, each update's dt and
    // the changes of both sides' actions (the computer's too) and of the
    // focus; mode says the opponent. Recording stops when the match ends.
    const Replay& recording() const { return recorded; }
    void finishRecording();
    // Plays a recorded match back (set before enter(); null plays live).
    void setPlayback(const Replay* replay);
    int playbackDone() const;

    // The player whose actions drive a side.
    int playerOf(int side) const;
    // The left side's result against the computer goes here; not owned.
    VersusBook* results = nullptr;
    // Where a match's figures go as it ends or is left: the players' balls
    // cleared and chains (the left side's against the computer, both sides'
    // between two players) and the time the games ran. Not owned; null
    // counts nothing, and neither does a played-back match.
    StatisticsBook* statistics = nullptr;
    BackdropNode* backdrop = nullptr;  // not owned; moved by the match's time
    int silent = 0;
    // 1: the landing guide shows on the wells people play (not the
    // computer's). Each update takes the player's setting from settingsKeeper
    // when there is one (not owned).
    int showGuide = 1;
    SettingsKeeper* settingsKeeper = nullptr;
    // 1 when the guide is drawn over a side's well.
    int guided(int side) const;

    // --- state, read by the drawing and by tests ---
    VersusMatch match;
    ComputerPlayer computer;
    int paused = 0;
    int cardShown = 0;
    CardPages cardPages;  // the versus keys, or the rules (Left and Right turn it)
    // Seconds the banner between games has shown; the next game starts on a
    // confirm once BannerPause has gone by.
    static constexpr float BannerPause = 1.0f;
    float bannerTime = 0.0f;
    // After the match: 0 play again, 1 back to the title.
    int choice = 0;
    float clock = 0.0f;
    PairGuide guides[2];  // each side's landing guide

private:
    void followGuides();
    int beginFrame(float* dt);
    void followPauseKeys();
    void setPaused(int on);
    void followEvents();
    void endMatch();
    void betweenGames(float dt);
    void playEffect(Player* sound);

    void drawSide(int side, float shiftX);
    void drawStrip();
    void drawBanner();
    void drawCard();
    void drawPanel(float left, float bottom, float right, float top);

    WellArt art;
    RulesPage rulesPage;
    Ref<Sprite> pausedSprite;
    Ref<Lettering> smallLetters;
    Ref<Lettering> largeLetters;
    Ref<Player> pinSound;
    Ref<Player> koroSound;
    Ref<Player> puwaSound;
    Ref<Player> endSound;
    Ref<Player> music;

    int opponentLevel = 3;
    uint64_t seedStream = 0;
    Replay recorded;
    int recordingOn = 0;
    const Replay* playback = nullptr;
    StatisticsTally tally;
    // Hands the tally's figures to the statistics; ended 0 for a match left.
    void countMatch(int ended);
    size_t playbackFrame = 0;
    size_t playbackChange = 0;
    // Each side's actions as this frame's update sees them.
    ActionSet frameActions[2];
    ActionSet menuActions;  // every player's, for pause, the card and the choices
    int focusLost = 0;
    int pauseLatch = 1;
    int cardLatch = 1;
    int confirmLatch = 1;
    int moveLatch = 1;
    int movePressed = 0;
    int resultKept = 0;
    char scoreText[2][16] = {};
    char winsText[16] = {};
    char bannerText[24] = {};
};

// Both wells and the games won, for comparing a playback with its recording.
uint64_t versusWellDigest(const VersusMatch& match);
