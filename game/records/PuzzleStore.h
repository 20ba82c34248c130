#pragma once

#include <string>

#include "game/records/PuzzleProgress.h"

class FileLayer;

// Where solved puzzles are kept: the progress the select screen shows, and
// the place a solve goes. The game's own keeps them in a file; tests keep
// them in memory.
class PuzzleBook {
public:
    virtual ~PuzzleBook() = default;
    virtual const PuzzleProgress& progress() = 0;
    // Counts the named puzzle solved with pairs.
    virtual void recordSolve(const std::string& name, int pairs) = 0;
};

// The progress kept in the file "puzzles" beside the scores. Each solve
// reads the file again, merges the solve in and replaces the file whole,
// with the saved files' care, so two copies of the game lose neither's
// solves; a file that is not such a progress (or larger than MaxBytes) is
// set aside under a dated name with one line on stderr, and one that cannot
// be written leaves the progress in memory for the run.
class PuzzleStore : public PuzzleBook {
public:
    static constexpr size_t MaxBytes = 16 * 1024;

    // path: the file; empty keeps the progress in memory only.
    PuzzleStore(const std::string& path, FileLayer& files);
    // Reads the file; 1 when it was read.
    int load();
    const PuzzleProgress& progress() override { return shown; }
    void recordSolve(const std::string& name, int pairs) override;

private:
    int readFile(PuzzleProgress* read);

    std::string path;
    FileLayer& files;
    PuzzleProgress shown;
    PuzzleProgress unsaved;  // solves not yet in the file
    int toldWriteFailed = 0;
};
