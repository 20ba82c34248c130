#pragma once

#include <string>

#include "game/records/ScoreFile.h"

// What must hold for any bytes read as a scores file: each table read is best
// first and holds only games the file can hold; written out and read again
// they give the same tables and the same text; a file not read leaves the
// tables alone. Answers what failed, empty when all held.
inline std::string scoresRoundTripFault(const std::string& bytes) {
    ScoreTables tables;
    const ScoreEntry held{7, 7, 7, 20000101};
    tables.of(GameKind::Endless).add(held);
    tables.of(GameKind::TimeAttack).add(held);
    int status = parseScores(bytes, &tables);
    if (status != ScoresRead) {
        if (status != ScoresNotOurs && status != ScoresNewer && status != ScoresTruncated) {
            return "an unknown status " + std::to_string(status);
        }
        for (int kind = 0; kind < GameKindCount; ++kind) {
            const ScoreTable& table = tables.of(static_cast<GameKind>(kind));
            if (table.count() != 1 || table.entry(0).score != held.score) {
                return "a file not read changed a table";
            }
        }
        return "";
    }
    for (int kind = 0; kind < GameKindCount; ++kind) {
        const ScoreTable& table = tables.of(static_cast<GameKind>(kind));
        for (int i = 0; i < table.count(); ++i) {
            if (!fitsScoreFile(table.entry(i))) {
                return "a game the file cannot hold was read, at rank " + std::to_string(i + 1);
            }
            if (i > 0 && table.entry(i - 1).score < table.entry(i).score) {
                return "the table is not best first at rank " + std::to_string(i + 1);
            }
        }
    }
    std::string text = formatScores(tables);
    ScoreTables again;
    if (parseScores(text, &again) != ScoresRead) {
        return "the written tables do not read back:\n" + text;
    }
    for (int kind = 0; kind < GameKindCount; ++kind) {
        const ScoreTable& table = tables.of(static_cast<GameKind>(kind));
        const ScoreTable& read = again.of(static_cast<GameKind>(kind));
        if (read.count() != table.count()) {
            return "the written tables read back with another count:\n" + text;
        }
        for (int i = 0; i < table.count(); ++i) {
            const ScoreEntry& a = table.entry(i);
            const ScoreEntry& b = read.entry(i);
            if (a.score != b.score || a.longestChain != b.longestChain ||
                a.pairsDropped != b.pairsDropped || a.date != b.date) {
                return "the written tables read back otherwise at rank " + std::to_string(i + 1);
            }
        }
    }
    if (formatScores(again) != text) {
        return "the tables read back write another text";
    }
    return "";
}
