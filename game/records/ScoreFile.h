#pragma once

#include <string>

#include "game/records/ScoreTable.h"

// The scores file, as text. Version 2:
//
//     trimarble scores 2
//     <score> <longest chain> <pairs dropped> <yyyy-mm-dd>
//     ...
//     time attack
//     <score> <longest chain> <pairs dropped> <yyyy-mm-dd>
//     ...
//     end
//
// the endless games, then after the "time attack" line the time-attack
// games, each table best first; one space between fields, a newline after
// each line (a CR before it is accepted). Version 1 is the same without the
// "time attack" line: its games are all endless games. Both are read; only
// version 2 is written. Pure: no files are touched here.

// What parseScores found.
enum ScoreFileStatus {
    // The good lines are in the table; also an empty text, a fresh table.
    ScoresRead = 1,
    // Not a scores file of ours: another header, or a version before 1.
    ScoresNotOurs = 0,
    // A later version of the game's file; never read, never written over.
    ScoresNewer = -1,
    // Ours, but it stops before its "end" line.
    ScoresTruncated = -2,
};

// The largest values a line may hold; a line beyond them is not trusted.
struct ScoreFileLimits {
    static constexpr int MaxScore = 999999999;
    static constexpr int MaxChain = 99999;
    static constexpr int MaxPairs = 99999999;
    static constexpr int FirstYear = 1970;
    static constexpr int LastYear = 9999;
    static constexpr int MaxLineBytes = 200;
};

// Reads a scores file's text into tables (cleared first), keeping the best
// games each table's capacity holds. A line that is out of range, has a
// field too many or too few, is longer than MaxLineBytes or holds a byte
// other than printable ASCII is skipped and the rest read. Answers a
// ScoreFileStatus; the tables are written only for ScoresRead.
int parseScores(const std::string& text, ScoreTables* tables);
// The same for the endless games alone.
int parseScores(const std::string& text, ScoreTable* endless);

// The file's text for the tables. An entry the file cannot hold (a value out
// of range, a day that is not in the calendar) is left out.
std::string formatScores(const ScoreTables& tables);
// The file's text for endless games alone, with no time-attack games.
std::string formatScores(const ScoreTable& endless);

// 1 when the file can hold this game as it is.
int fitsScoreFile(const ScoreEntry& game);
