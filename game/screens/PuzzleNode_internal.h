#pragma once

#include "core/ActionSet.h"
#include "core/Node.h"
#include "core/RefCounted.h"
#include "game/records/StatisticsTally.h"
#include "game/rules/PlayRules.h"
#include "game/screens/CardPages_internal.h"
#include "game/screens/PairGuide_internal.h"
#include "game/screens/RulesPage_internal.h"
#include "game/screens/WellArt_internal.h"

class Lettering;
class Player;
class PuzzleShelf;
class SettingsKeeper;
class StatisticsBook;
class Sprite;

// The puzzle screen: the shelf's chosen puzzle played with the game's own
// rules (PlayRules::startPuzzle), the well drawn at three quarters of the
// play screen's size so that every pair of the puzzle stands in a column
// beside it from the start. Clearing the well wins: a banner, and the solve
// goes into the progress; a last pair that leaves balls loses: a banner and
// Confirm tries again. Retry starts the puzzle again from its prepared well
// at any time; Back or Quit (Escape, this scene's way back) goes to the
// "PuzzleSelect" scene; after a win Confirm
// plays the next puzzle when its group is open, else goes back there. F1
// shows the key card, which holds the game (Left and Right turn it to the
// rules page and back), as does the window losing the
// focus. Answers player 1.
class PuzzleNode : public Node {
public:
    PuzzleNode();
    ~PuzzleNode() override;

    // Starts the shelf's chosen puzzle and the play music.
    int enter() override;
    int leave() override;
    int update(float dt) override;
    int updateInactive(float) override { return 1; }
    int draw(float dt) override;
    // Still while the key card holds the game.
    float secondsUntilChange() const override { return cardShown ? Still : 0.0f; }

    // Starts the chosen puzzle again from its prepared well.
    void restart();

    // The puzzles; not owned. Null or empty plays nothing.
    PuzzleShelf* shelf = nullptr;
    // Where an attempt's figures go as it ends, or is left or retried after
    // its first pair landed; not owned, null counts nothing.
    StatisticsBook* statistics = nullptr;
    // The game of the puzzle: its well, pair and the pairs dealt.
    PlayRules rules;
    // How the puzzle ended: Playing until game over.
    enum Outcome { Playing, Solved, Failed };
    Outcome outcome = Playing;
    int cardShown = 0;
    CardPages cardPages;  // the card's page: the keys, or the rules (Left and Right turn it)
    // The landing guide over the well, and whether it shows: each update
    // takes the player's setting from settingsKeeper when there is one (not
    // owned).
    PairGuide guide;
    int showGuide = 1;
    SettingsKeeper* settingsKeeper = nullptr;

    // Where the well is drawn: scaled by WellScale about the view origin and
    // moved by (WellShiftX, WellShiftY); the pairs' column right of it.
    static constexpr float WellScale = 0.75f;
    static constexpr float WellShiftX = -34.5f;
    static constexpr float WellShiftY = -40.0f;
    static constexpr float ColumnX = 108.0f;     // the middle of a pair in the column
    static constexpr float ColumnTopY = 104.0f;  // the first pair's balls
    static constexpr float ColumnPitch = 34.0f;  // from one pair to the next
    static constexpr float ColumnBall = 24.0f;   // a ball's size in the column
    // The view position of pair i's left ball in the column.
    static float columnY(int pair) { return ColumnTopY - ColumnPitch * static_cast<float>(pair); }

private:
    int playable() const;
    void followRules();
    void followGuide();
    void finish();
    // Hands the tally's figures to the statistics; ended 0 for one left.
    void countAttempt(int ended);
    void afterEnd(ActionSet pressed);
    void drawWell();
    void drawColumn();
    void drawHeading();
    void drawOutcome();

    WellArt art;
    StatisticsTally tally;
    RulesPage rulesPage;
    Ref<Lettering> smallLetters;
    Ref<Lettering> largeLetters;
    Ref<Sprite> keyCardSprite;
    Ref<Player> pinSound;
    Ref<Player> puwaSound;
    Ref<Player> endSound;
    Ref<Player> music;
    ActionSet latched;  // actions held last frame: Retry, Back and Confirm act once pressed
    ActionSet stale;    // held since the puzzle started: kept from the rules until let go
    float clock = 0.0f;
    char heading[32] = {};
    char outcomeText[32] = {};
};
