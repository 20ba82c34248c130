#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "app/ViewSize.h"

class ApplicationBase;
class GameNode;
class LessonNode;
class Node;
class PuzzleBook;
class PuzzleNode;
class PuzzleSelectNode;
class PuzzleShelf;
class Replay;
class Scene;
class ScoreBook;
class SettingsKeeper;
class StatisticsBook;
class StatisticsNode;
class TitleNode;
class VersusBook;
class VersusNode;

// Where the play screen's game stands: its score and the wellDigest of its
// well.
struct GameResult {
    int32_t score = 0;
    uint64_t wellDigest = 0;
};

// What the screens are handed; nothing in it is owned, and each pointer
// must outlive the screens.
struct ScreenProfile {
    // Where finished games are kept; null keeps none.
    ScoreBook* scores = nullptr;
    // The player's settings; null keeps the player's choices for the run.
    SettingsKeeper* settings = nullptr;
    // A recording the play screen plays from its first frame; null plays
    // live. A playback needs no title: only the play screen is built, and the
    // program ends once every recorded frame is used.
    const Replay* playback = nullptr;
    // Where each game played is written as it ends, its "score N" and
    // "well X" lines then printed on stdout; empty writes nothing.
    std::string recordPath;
    // Where matches against the computer are counted; null counts none.
    VersusBook* versusResults = nullptr;
    // A match to start in at once: against the computer at its level (1 to
    // 5), or between two players (0); -1 starts on the title.
    int startVersus = -1;
    // Where solved puzzles are kept; null keeps them for the run.
    PuzzleBook* puzzleProgress = nullptr;
    // The folder the puzzles are read from; empty reads data/puzzles beside
    // the game.
    std::string puzzleFolder;
    // 1: start at once in a time-attack game on the play screen.
    int startTimeAttack = 0;
    // Where the figures of finished games are counted; null counts none and
    // shows zeros.
    StatisticsBook* statistics = nullptr;
};

// The game's screens and everything they hold: builds the "Title", "Game",
// "Versus", "PuzzleSelect", "Puzzle", "Lesson" and "Statistics" scenes (each: picture scale,
// camera, backdrop, the screen, the sound keys) and keeps one reference on each scene and node
// until it goes. A new screen is a builder here and a line in build().
class GameScreens {
public:
    // Sets the sound levels from the settings at once, so that music the
    // player turned off is never heard, not even for a buffer. Builds nothing.
    explicit GameScreens(const ScreenProfile& profile);
    // Gives back every scene and node; needs the OpenGL context the screens
    // were built in.
    ~GameScreens();
    GameScreens(const GameScreens&) = delete;
    GameScreens& operator=(const GameScreens&) = delete;

    // Builds the screens, once, with a current OpenGL context. 1, or 0 when
    // they are built already.
    int build();
    // Adds the scenes built to the application, the one to start on first.
    // 1 when every scene was added.
    int addTo(ApplicationBase& application);
    // The view of the screen the program starts on: the play screen's for a
    // playback, else the title's.
    ViewSize firstView() const;

    // The scenes and screens built; null before build() (and the title for a
    // playback). Owned by this object.
    Scene* titleScene() const;
    Scene* gameScene() const;
    Scene* versusScene() const;
    TitleNode* titleNode() const;
    GameNode* gameNode() const;
    VersusNode* versusNode() const;
    Scene* puzzleSelectScene() const;
    Scene* puzzleScene() const;
    PuzzleSelectNode* puzzleSelectNode() const;
    PuzzleNode* puzzleNode() const;
    Scene* statisticsScene() const;
    StatisticsNode* statisticsNode() const;
    Scene* lessonScene() const;
    LessonNode* lessonNode() const;

    // The play screen's game as it stands (a played-back match's: the left
    // side's score and versusWellDigest); zeros before build().
    GameResult result() const;
    // 1 once the playback has used every recorded frame.
    int playbackDone() const;
    // Writes the recording of a game left before its end (the program ends
    // in the middle of it), as a game over would. Answers 0 when a recording
    // of this run could not be written.
    int endRecording();

private:
    struct Screen;
    class ReplayWatchNode;

    std::unique_ptr<Screen> makeScreen(const char* name, ViewSize view, Node* screenNode);
    void buildTitle();
    void buildPlay();
    void buildVersus();
    void buildPuzzles();
    void buildStatistics();
    void buildLesson();
    int startsInVersus() const;
    int startsInPlay() const;

    ScreenProfile profile;
    std::unique_ptr<SettingsKeeper> runSettings;  // when the profile has none
    std::unique_ptr<Screen> title;
    std::unique_ptr<Screen> play;
    std::unique_ptr<Screen> versus;
    TitleNode* titleScreen = nullptr;        // held in title
    GameNode* playScreen = nullptr;          // held in play
    ReplayWatchNode* replayWatch = nullptr;  // held in play
    VersusNode* versusScreen = nullptr;      // held in versus
    ReplayWatchNode* versusWatch = nullptr;  // held in versus
    std::unique_ptr<PuzzleShelf> shelf;
    std::unique_ptr<Screen> puzzleSelect;
    std::unique_ptr<Screen> puzzlePlay;
    PuzzleSelectNode* puzzleSelectScreen = nullptr;  // held in puzzleSelect
    PuzzleNode* puzzleScreen = nullptr;              // held in puzzlePlay
    std::unique_ptr<Screen> statisticsShown;
    StatisticsNode* statisticsScreen = nullptr;  // held in statisticsShown
    std::unique_ptr<Screen> lesson;
    LessonNode* lessonScreen = nullptr;  // held in lesson
};

// The lines a recorded or played-back game ends with: "score N" and
// "well <16 hex digits>", on stdout.
void printGameResult(const GameResult& result);
