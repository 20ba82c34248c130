// puzzle_maker <output-dir> [<name> ...]: makes the game's puzzle set into
// <output-dir> (data/puzzles), one file per puzzle, and prints what each
// took and measured; with names ("2-05"), only those puzzles. Making the
// whole set removes the folder's other puzzle files. The same source always
// writes the same bytes.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "game/records/PuzzleFile.h"
#include "tools/puzzles/PuzzleMaker.h"

namespace {

// Answers 1 when all of the text reached the file, 0 when opening, writing or closing failed; an
// earlier file at the path is replaced.
int writeFile(const std::string& path, const std::string& text) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file << text;
    // Closing flushes what is still buffered, so a failure that shows only then, such as a full
    // disk, is in the stream's state before it is tested.
    file.close();
    return file ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output-dir> [<name> ...]\n", argv[0]);
        return 2;
    }
    const std::string out = argv[1];
    std::set<std::string> wanted;
    for (int i = 2; i < argc; ++i) {
        // Takes the form fileName() gives, so "2-05" is matched as "2-05.puzzle".
        wanted.insert(std::string(argv[i]) + ".puzzle");
    }
    // The error is not tested here: if the folder can't be made, the first writeFile() fails and
    // ends the run.
    std::error_code error;
    std::filesystem::create_directories(out, error);

    std::printf("%-6s %5s %5s %9s %9s %5s %10s %10s %12s %7s\n", "puzzle", "pairs", "balls",
                "solutions", "sequences", "chain", "difficulty", "candidates", "wells played",
                "seconds");
    std::set<std::string> made;
    int status = 0;
    for (int i = 0; i < PuzzleMaker::SlotCount; ++i) {
        const PuzzleSlot slot = PuzzleMaker::slot(i);
        const std::string name = PuzzleMaker::fileName(slot);
        if (!wanted.empty() && !wanted.count(name)) {
            continue;
        }
        const auto start = std::chrono::steady_clock::now();
        Puzzle puzzle;
        PuzzleMakerReport report;
        if (!PuzzleMaker::make(slot, &puzzle, &report)) {
            std::fprintf(stderr, "%s: no puzzle of difficulty %d to %d in %lld candidates\n",
                         name.c_str(), slot.difficultyMin, slot.difficultyMax, report.candidates);
            // The other slots are still tried, but the exit code becomes 1 and the clean-up below
            // is skipped.
            status = 1;
            continue;
        }
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!writeFile(out + "/" + name, formatPuzzle(puzzle))) {
            std::fprintf(stderr, "could not write %s/%s\n", out.c_str(), name.c_str());
            return 1;
        }
        made.insert(name);
        // The precision cuts the extension off: "2-05.puzzle" prints as "2-05", padded to six
        // columns.
        std::printf("%-6.4s %5d %5d %9lld %9lld %5d %10d %10lld %12lld %7.2f\n", name.c_str(),
                    puzzle.pairs.count, puzzle.ballCount(), puzzle.solutions,
                    Puzzle::placementSequences(puzzle.pairs), puzzle.chainNeeded,
                    puzzle.difficulty(), report.candidates, report.wellsSettled, seconds);
        std::fflush(stdout);
    }
    // Only after a full run without failures does made name the whole set; after a partial one,
    // this would delete good puzzles that were not remade.
    if (wanted.empty() && status == 0) {
        for (const auto& entry : std::filesystem::directory_iterator(out, error)) {
            const std::string name = entry.path().filename().string();
            if (entry.path().extension() == ".puzzle" && !made.count(name)) {
                std::filesystem::remove(entry.path(), error);
            }
        }
    }
    return status;
}
