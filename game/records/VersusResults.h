#pragma once

#include <string>

class FileLayer;

// Matches won and lost against each level of the computer.
struct VersusTally {
    static constexpr int Levels = 5;
    int wins[Levels + 1] = {};  // by level, 1 to Levels; [0] unused
    int losses[Levels + 1] = {};
};

// Where finished matches against the computer are kept: the tally the title
// shows, and the place a result goes. The game's own keeps them in a file;
// tests keep them in memory.
class VersusBook {
public:
    virtual ~VersusBook() = default;
    virtual const VersusTally& tally() = 0;
    // Counts a match against the computer at level (1 to 5): won or lost.
    virtual void recordMatch(int level, int won) = 0;
};

// The tally as text, one level a line:
//
//     trimarble versus 1
//     3 2 5
//     end
//
// the level, the matches won and the matches lost; levels not named have
// none. Answers 1 when the text is such a file (its numbers below a billion),
// with *tally written; 0 otherwise.
int parseVersusTally(const std::string& text, VersusTally* tally);
std::string formatVersusTally(const VersusTally& tally);

// The tally kept in the file "versus" beside the scores. Each result reads
// the file again, adds the match and replaces the file whole, with the
// saved files' care; a file that is not such a tally is set aside under a
// dated name with one line, and one that cannot be written leaves the tally
// in memory for the run.
class VersusStore : public VersusBook {
public:
    // path: the file; empty keeps the tally in memory only.
    VersusStore(const std::string& path, FileLayer& files);
    int load();
    const VersusTally& tally() override { return shown; }
    void recordMatch(int level, int won) override;

private:
    int readFile(VersusTally* read);

    std::string path;
    FileLayer& files;
    VersusTally shown;
    VersusTally unsaved;  // results not yet in the file
    int toldWriteFailed = 0;
};
