#pragma once

#include "core/ActionSet.h"
#include "core/Node.h"
#include "core/RefCounted.h"
#include "game/rules/Lesson.h"
#include "game/screens/CardPages_internal.h"
#include "game/screens/RulesPage_internal.h"
#include "game/screens/WellArt_internal.h"

class Lettering;
class Player;
class Sprite;

// The lesson screen, HOW TO PLAY on the title: the lesson's steps
// (game/rules/Lesson.h) played in a well drawn at WellScale of the play
// screen's size, under the step's number and its one line, with the places
// the step asks for marked by faded balls. WELL DONE shows between steps and
// TRY AGAIN before a missed step starts again. Tab (Skip) goes on to the
// next step at any time; Backspace (Back) or Escape (Quit, this scene's way
// back) goes to the "Title" scene at any time; after the last step Confirm
// goes there too. F1 shows the card, which holds the lesson, as does the
// window losing the focus: it opens on the rules page, the pictures of what
// the lesson teaches, and Left and Right turn it to the keys and back.
// Answers player 1.
class LessonNode : public Node {
public:
    LessonNode();
    ~LessonNode() override;

    // Starts the lesson from its first step and the play music.
    int enter() override;
    int leave() override;
    int update(float dt) override;
    int updateInactive(float) override { return 1; }
    int draw(float dt) override;
    // Still while the key card holds the lesson.
    float secondsUntilChange() const override { return cardShown ? Still : 0.0f; }

    Lesson lesson;
    int cardShown = 0;
    CardPages cardPages;  // the card's page: the rules, or the keys (Left and Right turn it)

    // Where the well is drawn: scaled by WellScale about the view origin and
    // moved by (WellShiftX, WellShiftY).
    static constexpr float WellScale = 0.7f;
    static constexpr float WellShiftX = -2.0f;
    static constexpr float WellShiftY = -26.0f;
    static constexpr float HeadingY = 186.0f;  // "STEP 2 OF 5"
    static constexpr float LineY = 152.0f;     // the step's line
    static constexpr float LineRoom = 276.0f;  // the widest the line is drawn
    static constexpr float BannerY = 40.0f;    // WELL DONE, TRY AGAIN
    static constexpr float KeysY = -196.0f;    // the keys of the lesson
    // The view position of the ball whose left half is at (column, row).
    static float wellX(int column);
    static float wellY(int row);
    // The scale the step's line is drawn at: 1, or less for a line wider
    // than LineRoom.
    float lineScale() const;

private:
    void followLesson();
    void writeHeading();
    void drawWell();
    void drawMarks();
    void drawWords();

    WellArt art;
    RulesPage rulesPage;
    Ref<Lettering> smallLetters;
    Ref<Lettering> largeLetters;
    Ref<Sprite> keyCardSprite;
    Ref<Player> pinSound;
    Ref<Player> puwaSound;
    Ref<Player> music;
    ActionSet latched;  // actions held last frame: Back, Help and Confirm act once pressed
    float clock = 0.0f;
    int headingStep = -1;
    char heading[24] = {};
};
