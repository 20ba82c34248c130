/*
 * Loads a folder of puzzles and leaves out those that fail. loadFolder lists the folder, keeps the
 * names with the puzzle ending, sorts them and hands each to readOne. That reads the bytes, has
 * parsePuzzle judge them and answers with the reason for a failure, which loadFolder reports
 * before going on to the next file.
 */
#include "game/records/PuzzleLoader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "core/FileLayer.h"
#include "core/LoadReport.h"
#include "core/SavedFile.h"
#include "game/records/PuzzleFile.h"

namespace {

int hasPuzzleEnding(const std::string& name) {
    const size_t ending = std::strlen(PuzzleLoader::Extension);
    // Strictly longer, so a file named just ".puzzle" is passed over and no puzzle gets an empty
    // name.
    return name.size() > ending &&
           name.compare(name.size() - ending, ending, PuzzleLoader::Extension) == 0;
}

// Why a file gave no puzzle, for its one line; empty when it gave one.
std::string readOne(FileLayer& files, const std::string& path, Puzzle* puzzle) {
    std::string bytes;
    SavedFileReport report;
    const int read = readSavedFile(files, path, &bytes, MaxPuzzleBytes, &report);
    if (read == SavedFileMissing) {
        return std::strerror(ENOENT);  // gone between the listing and the read
    }
    if (read == SavedFileTooLarge) {
        return puzzleStatusText(PuzzleTooLarge);
    }
    if (read != SavedFileRead) {
        if (report.error == 0 && report.kind != FileKindRegular) {
            return std::string(fileKindName(report.kind)) + ", not a regular file";
        }
        return std::strerror(report.error);
    }
    int line = 0;
    const int status = parsePuzzle(bytes, puzzle, &line);
    if (status != PuzzleRead) {
        std::string reason = puzzleStatusText(status);
        if (line > 0) {
            reason += " (line " + std::to_string(line) + ")";
        }
        return reason;
    }
    return "";
}

}  // namespace

int PuzzleLoader::loadFolder(FileLayer& files, const std::string& folder,
                             std::vector<Puzzle>* puzzles, std::vector<std::string>* names) {
    puzzles->clear();
    if (names) {
        names->clear();
    }
    std::vector<std::string> listed;
    if (files.listFolder(folder.c_str(), &listed) < 0) {
        reportLoadFailure(folder.c_str(), std::strerror(errno));
        return 0;
    }
    listed.erase(std::remove_if(listed.begin(), listed.end(),
                                [](const std::string& name) { return !hasPuzzleEnding(name); }),
                 listed.end());
    // Makes the order of the puzzles independent of the order the listing gave.
    std::sort(listed.begin(), listed.end());
    for (const std::string& name : listed) {
        const std::string path = folder + "/" + name;
        Puzzle puzzle;
        const std::string fault = readOne(files, path, &puzzle);
        if (!fault.empty()) {
            reportLoadFailure(path.c_str(), fault.c_str());
            continue;
        }
        // Both lists grow together, so names[i] belongs to puzzles[i]. "1-01.puzzle" has 11
        // characters, less 7 for the ending, which leaves "1-01".
        puzzles->push_back(puzzle);
        if (names) {
            names->push_back(name.substr(0, name.size() - std::strlen(Extension)));
        }
    }
    return static_cast<int>(puzzles->size());
}
