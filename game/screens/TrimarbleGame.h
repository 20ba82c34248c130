#pragma once

#include <memory>
#include <string>

#include "app/Game.h"
#include "game/records/Replay.h"

class GameScreens;
class ScoreStore;
class StatisticsStore;
class PuzzleStore;
class VersusStore;

// Trimarble as the program runs it (app/RunGame.h): --replay reads a
// recording before anything opens and checks at the end that the playback
// came to the recording's score and well; --record writes every game; the
// best games are kept in the player's scores file.
class TrimarbleGame : public Game {
public:
    TrimarbleGame();
    ~TrimarbleGame() override;

    const char* caption() const override;
    int readCommandLine(const CommandLineOptions& options) override;
    void start(SettingsKeeper* settings) override;
    ViewSize firstView() const override;
    int addScenes(Application& application) override;
    // 1 when a playback drifted from its recording (said on stderr), else 0.
    int finish() override;

private:
    Replay playback;
    bool replaying = false;
    bool unpaced = false;
    std::string replayPath;
    std::string recordPath;
    int startVersus = -1;
    int startTimeAttack = 0;
    std::unique_ptr<ScoreStore> scores;
    std::unique_ptr<VersusStore> versusResults;
    std::unique_ptr<PuzzleStore> puzzleProgress;
    std::unique_ptr<StatisticsStore> statistics;
    std::unique_ptr<GameScreens> screens;  // goes before the scores it records into
};
