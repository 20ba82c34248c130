#pragma once

#include <string>

#include "game/records/PuzzleProgress.h"
#include "game/records/Statistics.h"
#include "game/records/VersusResults.h"

// What must hold for any bytes read as one of the small records kept beside
// the scores (the statistics, the puzzle progress, the versus tally): a text
// read writes out to a text that reads back the same and writes the same
// again; a text not read leaves what was held alone. Answers what failed,
// empty when all held.

inline std::string statisticsRoundTripFault(const std::string& bytes) {
    Statistics held;
    held.endlessGames = 7;
    Statistics read = held;
    if (!parseStatistics(bytes, &read)) {
        return read == held ? "" : "statistics not read changed what was held";
    }
    const std::string text = formatStatistics(read);
    Statistics again;
    if (!parseStatistics(text, &again) || !(again == read)) {
        return "the written statistics do not read back the same:\n" + text;
    }
    return formatStatistics(again) == text ? "" : "the statistics read back write another text";
}

inline std::string puzzleProgressRoundTripFault(const std::string& bytes) {
    PuzzleProgress held;
    held.recordSolve("1-01", 2);
    PuzzleProgress read = held;
    if (!PuzzleProgress::parse(bytes, &read)) {
        return read.format() == held.format() ? "" : "progress not read changed what was held";
    }
    if (read.count() > PuzzleProgress::MaxPuzzles) {
        return "progress read with more puzzles than a file may hold";
    }
    const std::string text = read.format();
    PuzzleProgress again;
    if (!PuzzleProgress::parse(text, &again)) {
        return "the written progress does not read back:\n" + text;
    }
    return again.format() == text ? "" : "the progress read back writes another text";
}

inline std::string versusTallyRoundTripFault(const std::string& bytes) {
    VersusTally held;
    held.wins[3] = 7;
    VersusTally read = held;
    const auto same = [](const VersusTally& a, const VersusTally& b) {
        for (int level = 1; level <= VersusTally::Levels; ++level) {
            if (a.wins[level] != b.wins[level] || a.losses[level] != b.losses[level]) {
                return 0;
            }
        }
        return 1;
    };
    if (!parseVersusTally(bytes, &read)) {
        return same(read, held) ? "" : "a tally not read changed what was held";
    }
    const std::string text = formatVersusTally(read);
    VersusTally again;
    if (!parseVersusTally(text, &again) || !same(again, read)) {
        return "the written tally does not read back the same:\n" + text;
    }
    return formatVersusTally(again) == text ? "" : "the tally read back writes another text";
}

// The first byte picks the record; the rest is its text.
inline std::string recordsRoundTripFault(const std::string& bytes) {
    if (bytes.empty()) {
        return "";
    }
    const std::string text = bytes.substr(1);
    switch (static_cast<unsigned char>(bytes[0]) % 3) {
        case 0:
            return statisticsRoundTripFault(text);
        case 1:
            return puzzleProgressRoundTripFault(text);
        default:
            return versusTallyRoundTripFault(text);
    }
}
