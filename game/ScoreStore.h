#pragma once

#include <string>

#include "game/ScoreTable.h"

class FileLayer;

// The best games kept in the scores file (see ScoreFile.h). Another copy of
// the game may record into the same file meanwhile: each record takes the
// file's lock, reads the file again, adds the new game to what it holds and
// replaces it whole, so no copy loses another's games. A file that is not a
// scores file of this version is set aside under a dated name, never written
// over. When the file cannot be written, the games hold in memory and the
// next record tries again.
class ScoreStore : public ScoreBook {
public:
    // path: the scores file (see SaveFolders.h); empty keeps the table in
    // memory only. The lock file is path + ".lock". The file layer must
    // outlive the store. capacity: the games the table keeps.
    ScoreStore(const std::string& path, FileLayer& files,
               int capacity = ScoreTable::DefaultCapacity);

    // Reads the file once at start-up; answers 1 when a table was read from
    // it (an empty file included). A bad file is set aside and the table
    // starts fresh, with one line on stderr.
    int load();

    const ScoreTable& table() override { return shown; }
    // Records a finished game (a game without a date gets today's); answers
    // its rank in the merged table, 0 when it was not kept.
    int record(const ScoreEntry& game) override;

private:
    int readLocked(ScoreTable* read);
    void setAside(int status);

    std::string path;
    FileLayer& files;
    ScoreTable shown;
    // Games recorded while the file could not be written, for the next write.
    ScoreTable unsaved;
    int toldWriteFailed = 0;
};

// Today in the player's time zone as yyyymmdd; 0 when the clock says nothing.
int todayAsDate();
