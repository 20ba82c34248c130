/*
 * Reads and writes the score tables as lines of text. parseScores takes the text through Lines,
 * has headerStatus judge the first line, then hands the others to readEntry, with the "time
 * attack" line switching the table that games go to. formatScores does the reverse through
 * appendTable. Both directions share the limits in ScoreFileLimits and the calendar test, so a
 * game that is written can be read back. Results are built in local tables and copied out on
 * success.
 */
#include "game/records/ScoreFile.h"

#include <cstdio>
#include <string_view>

#include "core/WholeNumber.h"

namespace {

// Must stay equal to HeaderStem followed by Version: this one is written, the other two are what
// reading checks against.
const char Header[] = "trimarble scores 2";
const char HeaderStem[] = "trimarble scores ";
constexpr long long Version = 2;
constexpr long long FirstVersion = 1;
const char TimeAttackLine[] = "time attack";
const char EndLine[] = "end";

int isLeapYear(int year) {
    // 2000 and 2024 are leap years, 1900 is not.
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// 1 when yyyymmdd names a day of the calendar in the years the file allows.
int isCalendarDay(int yyyymmdd) {
    // 20240229 splits into 2024, 2 and 29. A date of 0 gives year 0 and is refused below.
    int year = yyyymmdd / 10000;
    int month = yyyymmdd / 100 % 100;
    int day = yyyymmdd % 100;
    // The month must be checked before it indexes monthDays.
    if (year < ScoreFileLimits::FirstYear || year > ScoreFileLimits::LastYear || month < 1 ||
        month > 12 || day < 1) {
        return 0;
    }
    static const int monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int days = monthDays[month - 1] + (month == 2 && isLeapYear(year));
    return day <= days;
}

int printableAscii(std::string_view line) {
    // As unsigned char, bytes from 0x80 up land above 0x7e instead of below zero.
    for (unsigned char c : line) {
        if (c < 0x20 || c > 0x7e) {
            return 0;
        }
    }
    return 1;
}

// max must fit an int, as the number is narrowed to one. *value is left alone on failure.
int readField(std::string_view field, long long max, int* value) {
    long long number = 0;
    if (!parseWholeNumber(field, max, &number)) {
        return 0;
    }
    *value = static_cast<int>(number);
    return 1;
}

// "yyyy-mm-dd" as yyyymmdd, for a day of the calendar.
int readDate(std::string_view field, int* date) {
    int year = 0;
    int month = 0;
    int day = 0;
    // The length is tested first, so the two dash positions exist.
    if (field.size() != 10 || field[4] != '-' || field[7] != '-' ||
        !readField(field.substr(0, 4), 9999, &year) || !readField(field.substr(5, 2), 99, &month) ||
        !readField(field.substr(8, 2), 99, &day)) {
        return 0;
    }
    int yyyymmdd = year * 10000 + month * 100 + day;
    if (!isCalendarDay(yyyymmdd)) {
        return 0;
    }
    *date = yyyymmdd;
    return 1;
}

// One game's line: four fields with one space between them.
int readEntry(std::string_view line, ScoreEntry* game) {
    if (line.size() > static_cast<size_t>(ScoreFileLimits::MaxLineBytes) || !printableAscii(line)) {
        return 0;
    }
    std::string_view fields[4];
    int count = 0;
    size_t start = 0;
    while (true) {
        size_t space = line.find(' ', start);
        // Tested before the store, so a fifth field cannot run past the array. A space at the end
        // of the line also starts a fifth, empty field and so spoils the line.
        if (count == 4) {
            return 0;  // a field too many
        }
        fields[count++] =
            line.substr(start, space == std::string_view::npos ? space : space - start);
        if (space == std::string_view::npos) {
            break;
        }
        start = space + 1;
    }
    // Read into a local entry, so a line that fails at its date does not leave half a game behind.
    ScoreEntry read;
    if (count != 4 || !readField(fields[0], ScoreFileLimits::MaxScore, &read.score) ||
        !readField(fields[1], ScoreFileLimits::MaxChain, &read.longestChain) ||
        !readField(fields[2], ScoreFileLimits::MaxPairs, &read.pairsDropped) ||
        !readDate(fields[3], &read.date)) {
        return 0;
    }
    *game = read;
    return 1;
}

// Walks the text line by line; a CR before the newline belongs to the line
// end, so a file saved with CRLF reads the same.
class Lines {
public:
    // Only a view is kept: the text must outlive this object and the lines it gives out.
    explicit Lines(const std::string& text) : rest(text) {}
    int next(std::string_view* line) {
        if (done) {
            return 0;
        }
        size_t newline = rest.find('\n');
        // A last line without a newline is still given once: "a\nb" yields a, then b, then
        // nothing.
        if (newline == std::string_view::npos) {
            *line = rest;
            done = 1;
            if (rest.empty()) {
                return 0;  // the text ended with its last newline
            }
        } else {
            *line = rest.substr(0, newline);
            rest.remove_prefix(newline + 1);
        }
        if (!line->empty() && line->back() == '\r') {
            line->remove_suffix(1);
        }
        return 1;
    }

private:
    std::string_view rest;
    int done = 0;
};

// The header's status, and the version it names in *version when ours.
int headerStatus(std::string_view header, long long* version) {
    std::string_view stem = HeaderStem;
    long long read = 0;
    // The order matters: substr past the end would throw, but a header that matched the stem is
    // long enough. Version 0 is refused here, 3 is newer.
    if (header.substr(0, stem.size()) != stem ||
        !parseWholeNumber(header.substr(stem.size()), 999999999, &read) || read < FirstVersion) {
        return ScoresNotOurs;
    }
    if (read > Version) {
        return ScoresNewer;
    }
    *version = read;
    return ScoresRead;
}

void appendTable(const ScoreTable& table, std::string* text) {
    for (int i = 0; i < table.count(); ++i) {
        const ScoreEntry& game = table.entry(i);
        // Skipped because readEntry would refuse such a line on the way back.
        if (!fitsScoreFile(game)) {
            continue;
        }
        // The limits allow 9 + 5 + 8 digits, a 10-character date, 3 spaces and a newline: 36
        // bytes, well within the buffer.
        char line[80];
        std::snprintf(line, sizeof line, "%d %d %d %04d-%02d-%02d\n", game.score, game.longestChain,
                      game.pairsDropped, game.date / 10000, game.date / 100 % 100, game.date % 100);
        *text += line;
    }
}

}  // namespace

int fitsScoreFile(const ScoreEntry& game) {
    return game.score >= 0 && game.score <= ScoreFileLimits::MaxScore && game.longestChain >= 0 &&
           game.longestChain <= ScoreFileLimits::MaxChain && game.pairsDropped >= 0 &&
           game.pairsDropped <= ScoreFileLimits::MaxPairs && isCalendarDay(game.date);
}

int parseScores(const std::string& text, ScoreTables* tables) {
    // Takes the caller's capacity but none of its games. An empty text skips the parsing and so
    // clears the tables.
    ScoreTables read(tables->capacity());
    if (!text.empty()) {
        Lines lines(text);
        std::string_view line;
        if (!lines.next(&line)) {
            return ScoresNotOurs;
        }
        long long version = 0;
        int status = headerStatus(line, &version);
        if (status != ScoresRead) {
            return status;
        }
        GameKind kind = GameKind::Endless;
        int ended = 0;
        while (!ended && lines.next(&line)) {
            ScoreEntry game;
            if (line == EndLine) {
                ended = 1;
            } else if (version >= 2 && line == TimeAttackLine) {
                kind = GameKind::TimeAttack;
            } else if (readEntry(line, &game)) {
                read.of(kind).add(game);
            }
        }
        // What follows "end" is not read: the game never writes anything there.
        if (!ended) {
            // Games read so far are dropped with the local tables.
            return ScoresTruncated;
        }
    }
    *tables = read;
    return ScoresRead;
}

// Time-attack games are parsed too, then left behind with the local tables.
int parseScores(const std::string& text, ScoreTable* endless) {
    ScoreTables read(endless->capacity());
    const int status = parseScores(text, &read);
    if (status == ScoresRead) {
        *endless = read.of(GameKind::Endless);
    }
    return status;
}

std::string formatScores(const ScoreTables& tables) {
    std::string text = std::string(Header) + "\n";
    appendTable(tables.of(GameKind::Endless), &text);
    // Written even when there are no time-attack games; without it they would be read as endless
    // ones.
    text += TimeAttackLine;
    text += "\n";
    appendTable(tables.of(GameKind::TimeAttack), &text);
    // Without this line parseScores would call the file truncated.
    text += EndLine;
    text += "\n";
    return text;
}

std::string formatScores(const ScoreTable& endless) {
    ScoreTables tables(endless.capacity());
    tables.of(GameKind::Endless) = endless;
    return formatScores(tables);
}
