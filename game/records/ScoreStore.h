#pragma once

#include <string>

#include "game/records/Replay.h"
#include "game/records/ScoreTable.h"

class FileLayer;
class SavedFileLock;
struct SavedFileReport;

// The best games kept in the scores file (see ScoreFile.h). Another copy of
// the game may record into the same file meanwhile: each record takes the
// file's lock, reads the file again, adds the new game to what it holds and
// replaces it whole, so no copy loses another's games. A file that is not a
// scores file of this version is set aside under a dated name, never written
// over; one that is not a regular file is left alone. When the file cannot
// be written, the games hold in memory and the next record tries again.
//
// The lock is never waited for: while another copy holds it, the game goes
// on and retrySaving tries again each frame, for LockPatience seconds of
// frames; then the games hold in memory until the next game's save.
//
// The file holds a table for each GameKind; a game is ranked in its own.
// Beside the scores file, "best-game" holds the recording of the best
// endless game and "best-time-attack" that of the best time-attack game (see
// ReplayFile.h), each written with the same care under the same lock, and
// only once the scores file on disk names that game first in its table.
class ScoreStore : public ScoreBook {
public:
    static constexpr float LockPatience = 5.0f;

    // path: the scores file (see SaveFolders.h); empty keeps the table in
    // memory only. The lock file is path + ".lock". The file layer must
    // outlive the store. capacity: the games the table keeps.
    ScoreStore(const std::string& path, FileLayer& files,
               int capacity = ScoreTable::DefaultCapacity);

    // Reads the file once at start-up; answers 1 when a table was read from
    // it (an empty file included). A bad file is set aside and the table
    // starts fresh, with one line on stderr. Reads the best game's recording
    // too: a bad one is set aside the same way, and there is none. Temporary
    // copies a crash left beside either are removed.
    int load();

    using ScoreBook::bestGame;
    using ScoreBook::record;
    using ScoreBook::table;
    const ScoreTable& table(GameKind kind) override { return shown.of(kind); }
    // Records a finished game (a game without a date gets today's); answers
    // its rank in the merged table of its kind, 0 when it was not kept. While
    // another copy holds the lock, the rank is the one in this run's table
    // and the save waits for retrySaving.
    int record(const ScoreEntry& game, GameKind kind) override;
    // Keeps the recording when its final score is the best of its kind's
    // table as the file holds it now (another copy may have recorded a better game
    // since). Answers 1 when it is the best game now: written to the file
    // once the scores file names it first, or else held for the run. A game
    // that is not the best leaves the file alone, and the recording there is
    // read again.
    int keepBestGame(const Replay& game) override;
    // The best game of a kind as last read or kept; none when its final
    // score is not its table's best score (a recording left from an older
    // best).
    int bestGame(Replay* game, GameKind kind) override;
    int retrySaving(float dt) override;

private:
    int loadTable();
    int readLocked(ScoreTables* read, SavedFileReport* report);
    void setAside(int status);
    int saveTable(const ScoreEntry* game, int* rank);
    int writeBestGame(SavedFileLock& lock);
    void tellNotSaved(const SavedFileReport& report);
    void loadBestGame(GameKind kind);
    int readBestGame(GameKind kind, Replay* read);
    void readBestGameLocked(GameKind kind);

    std::string path;
    std::string lockPath;
    FileLayer& files;
    ScoreTables shown;
    // Games recorded while the file could not be written, for the next write.
    ScoreTables unsaved;
    int toldWriteFailed = 0;
    // A save waiting for another copy to let go of the lock, and how long
    // it has waited.
    int waiting = 0;
    float waited = 0.0f;
    // The last game recorded, its kind, and whether a write of the scores
    // file has taken it.
    ScoreEntry lastRecorded;
    GameKind lastKind = GameKind::Endless;
    int lastSaved = 0;
    // The best game's recording of each kind; empty paths with no scores file.
    std::string gamePath[GameKindCount];
    Replay best[GameKindCount];
    int hasBest[GameKindCount] = {};
    int bestWaiting = 0;  // the best game of lastKind is to be written after the scores
    int toldGameWriteFailed = 0;
};

// Today in the player's time zone as yyyymmdd; 0 when the clock says nothing.
int todayAsDate();
