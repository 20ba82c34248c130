#pragma once

#include <string>
#include <vector>

#include "game/rules/Puzzle.h"

class FileLayer;

// Reads the game's puzzles from a folder (data/puzzles beside the game).
class PuzzleLoader {
public:
    // The ending of a puzzle file's name; other files in the folder are not
    // puzzles and are passed over in silence.
    static constexpr const char* Extension = ".puzzle";

    // Reads every puzzle file of the folder in the byte order of the names
    // ("1-01.puzzle" before "1-02.puzzle" and "2-01.puzzle") into puzzles,
    // and their names without the ending into names when given; both are
    // cleared first. A file that cannot be read or is not a good puzzle
    // (PuzzleFile.h) is left out with one line on stderr; so is a folder
    // that cannot be listed. Answers how many puzzles were read. The file
    // layer is only used during the call.
    static int loadFolder(FileLayer& files, const std::string& folder, std::vector<Puzzle>* puzzles,
                          std::vector<std::string>* names = nullptr);
};
