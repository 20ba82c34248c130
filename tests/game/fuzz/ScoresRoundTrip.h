#pragma once

#include <string>

#include "game/records/ScoreFile.h"

// What must hold for any bytes read as a scores file: a table read is best
// first and holds only games the file can hold; written out and read again
// it gives the same table and the same text; a file not read leaves the
// table alone. Answers what failed, empty when all held.
inline std::string scoresRoundTripFault(const std::string& bytes) {
    ScoreTable table;
    const ScoreEntry held{7, 7, 7, 20000101};
    table.add(held);
    int status = parseScores(bytes, &table);
    if (status != ScoresRead) {
        if (status != ScoresNotOurs && status != ScoresNewer && status != ScoresTruncated) {
            return "an unknown status " + std::to_string(status);
        }
        if (table.count() != 1 || table.entry(0).score != held.score) {
            return "a file not read changed the table";
        }
        return "";
    }
    for (int i = 0; i < table.count(); ++i) {
        if (!fitsScoreFile(table.entry(i))) {
            return "a game the file cannot hold was read, at rank " + std::to_string(i + 1);
        }
        if (i > 0 && table.entry(i - 1).score < table.entry(i).score) {
            return "the table is not best first at rank " + std::to_string(i + 1);
        }
    }
    std::string text = formatScores(table);
    ScoreTable again;
    if (parseScores(text, &again) != ScoresRead) {
        return "the written table does not read back:\n" + text;
    }
    if (again.count() != table.count()) {
        return "the written table reads back with another count:\n" + text;
    }
    for (int i = 0; i < table.count(); ++i) {
        const ScoreEntry& a = table.entry(i);
        const ScoreEntry& b = again.entry(i);
        if (a.score != b.score || a.longestChain != b.longestChain ||
            a.pairsDropped != b.pairsDropped || a.date != b.date) {
            return "the written table reads back otherwise at rank " + std::to_string(i + 1);
        }
    }
    if (formatScores(again) != text) {
        return "the table read back writes another text";
    }
    return "";
}
