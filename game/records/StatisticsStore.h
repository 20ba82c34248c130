#pragma once

#include <string>

#include "game/records/Statistics.h"

class FileLayer;

// Where the figures of finished games are kept: what the statistics screen
// shows, and the place a finished game's counts go. The game's own keeps
// them in a file; tests may keep them in memory.
class StatisticsBook {
public:
    virtual ~StatisticsBook() = default;
    virtual const Statistics& statistics() = 0;
    // Adds one finished game's counts (Statistics::add).
    virtual void recordGame(const Statistics& game) = 0;
};

// The figures kept in the file "statistics" beside the scores. Each game
// reads the file again, adds this run's counts not yet saved and replaces
// the file whole, with the saved files' care, so two running copies of the
// game lose neither's counts; a file that is not such a text (or larger than
// MaxBytes) is set aside under a dated name with one line on stderr, and one
// that cannot be read or written keeps the counts in memory for the run,
// added to the file at the next game that can. Takes no lock: nothing here
// ever waits.
class StatisticsStore : public StatisticsBook {
public:
    static constexpr size_t MaxBytes = 4 * 1024;

    // path: the file; empty keeps the figures in memory only.
    StatisticsStore(const std::string& path, FileLayer& files);
    // Reads the file; 1 when it was read.
    int load();
    const Statistics& statistics() override { return shown; }
    void recordGame(const Statistics& game) override;

private:
    int readFile(Statistics* read);

    std::string path;
    FileLayer& files;
    Statistics shown;
    Statistics unsaved;  // counts of this run not yet in the file
    int toldWriteFailed = 0;
};
