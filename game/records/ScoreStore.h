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
// Beside the scores file, "best-game" holds the recording of the best game
// (see ReplayFile.h), written with the same care under the same lock, and
// only once the scores file on disk names that game first.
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

    const ScoreTable& table() override { return shown; }
    // Records a finished game (a game without a date gets today's); answers
    // its rank in the merged table, 0 when it was not kept. While another
    // copy holds the lock, the rank is the one in this run's table and the
    // save waits for retrySaving.
    int record(const ScoreEntry& game) override;
    // Keeps the recording when its final score is the best of the table as
    // the file holds it now (another copy may have recorded a better game
    // since). Answers 1 when it is the best game now: written to the file
    // once the scores file names it first, or else held for the run. A game
    // that is not the best leaves the file alone, and the recording there is
    // read again.
    int keepBestGame(const Replay& game) override;
    // The best game as last read or kept; none when its final score is not
    // the table's best score (a recording left from an older best).
    int bestGame(Replay* game) override;
    int retrySaving(float dt) override;

private:
    int loadTable();
    int readLocked(ScoreTable* read, SavedFileReport* report);
    void setAside(int status);
    int saveTable(const ScoreEntry* game, int* rank);
    int writeBestGame(SavedFileLock& lock);
    void tellNotSaved(const SavedFileReport& report);
    void loadBestGame();
    int readBestGame(Replay* read);
    void readBestGameLocked();

    std::string path;
    std::string lockPath;
    FileLayer& files;
    ScoreTable shown;
    // Games recorded while the file could not be written, for the next write.
    ScoreTable unsaved;
    int toldWriteFailed = 0;
    // A save waiting for another copy to let go of the lock, and how long
    // it has waited.
    int waiting = 0;
    float waited = 0.0f;
    // The last game recorded, and whether a write of the scores file has
    // taken it.
    ScoreEntry lastRecorded;
    int lastSaved = 0;
    std::string gamePath;  // the best game's recording; empty with no scores file
    Replay best;
    int hasBest = 0;
    int bestWaiting = 0;  // best is to be written after the scores
    int toldGameWriteFailed = 0;
};

// Today in the player's time zone as yyyymmdd; 0 when the clock says nothing.
int todayAsDate();
