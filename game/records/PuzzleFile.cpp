/*
 * Turns a puzzle's text into a Puzzle and back. parsePuzzle takes the text through its checks in
 * order: the header, each line in its fixed place, then the rules, where the well must be at rest
 * and the stored moves must clear it. The line readers answer 1 or 0 and fill a local Puzzle,
 * copied to the caller only after the last check. Later lines lean on earlier ones: the moves and
 * the solution count are both held against the pairs. formatPuzzle writes the same lines in the
 * same order, with '?' for what has no letter.
 */
#include "game/records/PuzzleFile.h"

#include "core/WholeNumber.h"
#include "game/rules/PuzzleSolver.h"

namespace {

const char Header[] = "trimarble puzzle 1";
const char HeaderStem[] = "trimarble puzzle ";
// A letter's index is its colour number in both directions, 'G' for 2, so a new order here would
// change what existing files mean.
const char ColourLetters[] = "RBGLY";  // the pair colours 0 to 4
constexpr int MaxLineBytes = 64;
constexpr long long MaxSolutions = 999999999999LL;
constexpr int MaxChain = 99;

// --- reading ---

// The colour of a capital letter, or -1.
int colourOf(char letter) {
    for (int i = 0; i < PairList::PairColours; ++i) {
        if (ColourLetters[i] == letter) {
            return i;
        }
    }
    return -1;
}

char smallLetter(char capital) {
    return static_cast<char>(capital - 'A' + 'a');
}

// Walks the text line by line, counting them; a CR before the newline
// belongs to the line end.
class Lines {
public:
    explicit Lines(std::string_view text) : rest(text) {}
    int next(std::string_view* line) {
        // A text ending in a newline gives no empty line after it: rest is empty by then, and
        // neither *line nor number changes.
        if (rest.empty()) {
            return 0;
        }
        const size_t newline = rest.find('\n');
        if (newline == std::string_view::npos) {
            *line = rest;
            rest = std::string_view();
        } else {
            *line = rest.substr(0, newline);
            rest.remove_prefix(newline + 1);
        }
        // Only one CR is dropped; a second one stays in the line, where printableLine refuses it.
        if (!line->empty() && line->back() == '\r') {
            line->remove_suffix(1);
        }
        ++number;
        return 1;
    }
    int atEnd() const { return rest.empty(); }

    // The number of the line last given, counted from 1; 0 before the first.
    int number = 0;

private:
    // A view into the caller's text, as are the lines given out, so that text must outlive them.
    std::string_view rest;
};

int printableLine(std::string_view line) {
    if (line.size() > static_cast<size_t>(MaxLineBytes)) {
        return 0;
    }
    for (unsigned char c : line) {
        if (c < 0x20 || c > 0x7e) {
            return 0;
        }
    }
    return 1;
}

// Splits "name f1 f2 ..." at single spaces; answers the fields after the name
// (at most max) or -1 when the name differs, a field is empty or there are
// too many.
int fieldsOf(std::string_view line, std::string_view name, std::string_view* fields, int max) {
    // This matches a prefix only; the test for a space after it is what refuses "groups 1" when
    // the name is "group".
    if (line.substr(0, name.size()) != name) {
        return -1;
    }
    line.remove_prefix(name.size());
    int count = 0;
    // Each round takes one space and the field up to the next, so "pairs RB GY" gives 2. A doubled
    // or trailing space leaves an empty field and gives -1; the bare name gives 0. The count is
    // tested before storing, so fields is not overrun.
    while (!line.empty()) {
        if (line[0] != ' ' || count == max) {
            return -1;
        }
        line.remove_prefix(1);
        const size_t space = line.find(' ');
        const std::string_view field = line.substr(0, space);
        if (field.empty()) {
            return -1;
        }
        fields[count++] = field;
        line.remove_prefix(field.size());
    }
    return count;
}

// "name N" with N from min to max.
int readNumber(std::string_view line, std::string_view name, long long min, long long max,
               long long* value) {
    std::string_view field;
    long long number = 0;
    // A line with no field answers 0 here, so the number is parsed only when there is exactly one
    // field. On failure *value keeps what it had.
    if (fieldsOf(line, name, &field, 1) != 1 || !parseWholeNumber(field, max, &number) ||
        number < min) {
        return 0;
    }
    *value = number;
    return 1;
}

int readRow(std::string_view line, int row, Board* well) {
    if (line.size() != static_cast<size_t>(Board::Columns)) {
        return 0;
    }
    for (int column = 0; column < Board::Columns; ++column) {
        const char c = line[column];
        if (c == '.') {
            continue;
        }
        // A ball is a capital and its small letter side by side: in "..Rr" the R at column 2
        // places colour 0 there, and the r at column 3 is skipped. A small letter met on its own
        // has no colour, so half a ball fails the row.
        const int colour = colourOf(c);
        // The bound comes before the look at the next cell: a capital in the last column has no
        // room for its other half.
        if (colour < 0 || column + 1 >= Board::Columns || line[column + 1] != smallLetter(c) ||
            !well->placeBall(column, row, colour, 0)) {
            return 0;
        }
        ++column;
    }
    return 1;
}

int readPairs(std::string_view line, PairList* pairs) {
    std::string_view fields[PairList::Capacity];
    const int count = fieldsOf(line, "pairs", fields, PairList::Capacity);
    if (count < 1) {
        return 0;
    }
    // Gathered aside, so *pairs changes only when every field was taken.
    PairList read;
    for (int i = 0; i < count; ++i) {
        if (fields[i].size() != 2 || !read.add(colourOf(fields[i][0]), colourOf(fields[i][1]))) {
            return 0;
        }
    }
    *pairs = read;
    return 1;
}

int readMoves(std::string_view line, int count, PuzzleMove* moves) {
    std::string_view fields[Puzzle::MaxPairs];
    // count is the number of pairs, so readPairs must have run first. fieldsOf answers at most
    // Puzzle::MaxPairs, so a greater count never matches and the loop stays within fields.
    if (fieldsOf(line, "moves", fields, Puzzle::MaxPairs) != count) {
        return 0;
    }
    for (int i = 0; i < count; ++i) {
        std::string_view field = fields[i];
        // "10s" loses its s and becomes column 10, swapped; "3" is column 3, not swapped.
        const int swapped = !field.empty() && field.back() == 's';
        if (swapped) {
            field.remove_suffix(1);
        }
        long long column = 0;
        // Two characters are enough for the last column, so "003" is refused although its value is
        // in range.
        if (field.size() > 2 || !parseWholeNumber(field, PuzzleMove::LastColumn, &column)) {
            return 0;
        }
        moves[i] = PuzzleMove{static_cast<int>(column), swapped};
    }
    return 1;
}

// At rest and quiet: a settle with matches moves nothing and clears nothing,
// and a pair can come in at the top.
int wellIsPrepared(const Board& well) {
    int balls = 0;
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            balls += Board::isBall(well.cell(column, row));
        }
    }
    if (balls == 0 || Pair::topBlocked(well)) {
        return 0;
    }
    // The settle runs on a copy, so the well being judged stays as it was read.
    Board settled(well);
    while (settled.step(1)) {
        if (settled.groupsMarked()) {
            return 0;
        }
    }
    // A ball that moved during the settle shows as a changed cell, so the well must be stored
    // exactly as it comes to rest.
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            if (settled.cell(column, row) != well.cell(column, row)) {
                return 0;
            }
        }
    }
    return 1;
}

int headerStatus(std::string_view header) {
    if (header == Header) {
        return PuzzleRead;
    }
    const std::string_view stem = HeaderStem;
    long long version = 0;
    // The exact header was tried above, so "trimarble puzzle 2" is a newer file, while version 0
    // or another stem falls through to not ours.
    if (header.substr(0, stem.size()) == stem &&
        parseWholeNumber(header.substr(stem.size()), 999999999, &version) && version > 1) {
        return PuzzleNewer;
    }
    return PuzzleNotOurs;
}

// --- writing ---

char cellLetter(int32_t code) {
    // A left half's code is its colour and a right half's is Board::Colours more: 2 gives 'G',
    // Board::Colours + 2 gives 'g'. A ball of a colour outside the pair colours ends as '?', which
    // readRow refuses.
    if (Board::isBall(code) && code < PairList::PairColours) {
        return ColourLetters[code];
    }
    if (code >= Board::Colours && code < Board::Colours + PairList::PairColours) {
        return smallLetter(ColourLetters[code - Board::Colours]);
    }
    return code == Board::Empty ? '.' : '?';
}

char colourLetter(int colour) {
    return colour >= 0 && colour < PairList::PairColours ? ColourLetters[colour] : '?';
}

}  // namespace

int parsePuzzle(std::string_view text, Puzzle* puzzle, int* faultLine) {
    int ignored = 0;
    int* fault = faultLine ? faultLine : &ignored;
    *fault = 0;
    if (text.size() > MaxPuzzleBytes) {
        return PuzzleTooLarge;
    }
    Lines lines(text);
    std::string_view line;
    // An empty text has no header to blame, so the fault line stays 0.
    if (!lines.next(&line)) {
        return PuzzleNotOurs;
    }
    const int header = headerStatus(line);
    if (header != PuzzleRead) {
        *fault = 1;
        return header;
    }

    // Each line in its place; the first that is not stops the read.
    Puzzle read;
    long long number = 0;
    int wellLine = 0;
    int movesLine = 0;
    int ended = 0;
    // expected is the place after the header: 0 group, 1 well, 2 to 12 the eleven rows, 13 pairs,
    // 14 moves, 15 solutions, 16 chain, 17 end. A line put in between shifts every place after it,
    // here and in formatPuzzle.
    for (int expected = 0; !ended; ++expected) {
        if (!lines.next(&line)) {
            *fault = 0;
            return PuzzleTruncated;
        }
        *fault = lines.number;
        if (!printableLine(line)) {
            return PuzzleBadLine;
        }
        int good = 0;
        if (expected == 0) {
            // On failure number keeps its earlier value and still goes into read, but the check of
            // good below returns before read is used.
            good = readNumber(line, "group", 1, Puzzle::Groups, &number);
            read.group = static_cast<int>(number);
        } else if (expected == 1) {
            good = line == "well";
            wellLine = lines.number;
        } else if (expected < 2 + Board::Rows) {
            good = readRow(line, expected - 2, &read.well);
        } else if (expected == 2 + Board::Rows) {
            good = readPairs(line, &read.pairs);
        } else if (expected == 3 + Board::Rows) {
            good = readMoves(line, read.pairs.count, read.solution);
            movesLine = lines.number;
        } else if (expected == 4 + Board::Rows) {
            // The pairs are known by now, so the count can be held to the placement sequences they
            // allow.
            good = readNumber(line, "solutions", 1, MaxSolutions, &read.solutions) &&
                   read.solutions <= Puzzle::placementSequences(read.pairs);
        } else if (expected == 5 + Board::Rows) {
            good = readNumber(line, "chain", 1, MaxChain, &number);
            read.chainNeeded = static_cast<int>(number);
        } else {
            // Nothing may follow "end" but its newline.
            good = line == "end" && lines.atEnd();
            // Set for a wrong last line too; good is still tested before the loop ends.
            ended = 1;
        }
        if (!good) {
            return PuzzleBadLine;
        }
    }
    if (!wellIsPrepared(read.well)) {
        *fault = wellLine;
        return PuzzleBadWell;
    }
    if (!PuzzleSolver::clears(read.well, read.pairs, read.solution, read.pairs.count)) {
        *fault = movesLine;
        return PuzzleUnsolved;
    }
    *fault = 0;
    *puzzle = read;
    return PuzzleRead;
}

std::string formatPuzzle(const Puzzle& puzzle) {
    std::string text = std::string(Header) + "\n";
    text += "group " + std::to_string(puzzle.group) + "\n";
    text += "well\n";
    for (int row = 0; row < Board::Rows; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            text += cellLetter(puzzle.well.cell(column, row));
        }
        text += '\n';
    }
    text += "pairs";
    // Without pairs the line is the bare word, which readPairs refuses.
    for (int i = 0; i < puzzle.pairs.count; ++i) {
        text += ' ';
        text += colourLetter(puzzle.pairs.left[i]);
        text += colourLetter(puzzle.pairs.right[i]);
    }
    text += "\nmoves";
    // Counted by the pairs, since readMoves wants exactly one move for each.
    for (int i = 0; i < puzzle.pairs.count; ++i) {
        text += ' ' + std::to_string(puzzle.solution[i].column);
        if (puzzle.solution[i].swapped) {
            text += 's';
        }
    }
    text += "\nsolutions " + std::to_string(puzzle.solutions) + "\n";
    text += "chain " + std::to_string(puzzle.chainNeeded) + "\n";
    text += "end\n";
    return text;
}

// The words are string literals, so the caller frees nothing, and an unlisted status still gets
// words instead of null.
const char* puzzleStatusText(int status) {
    switch (status) {
        case PuzzleRead:
            return "read";
        case PuzzleNotOurs:
            return "not a puzzle file";
        case PuzzleNewer:
            return "made by a newer version of the game";
        case PuzzleTruncated:
            return "cut short before its end line";
        case PuzzleBadLine:
            return "a line is not what a puzzle holds there";
        case PuzzleBadWell:
            return "its well is empty, not at rest, ready to clear or blocked at the top";
        case PuzzleUnsolved:
            return "its moves do not clear its well";
        case PuzzleTooLarge:
            return "too large for a puzzle";
        default:
            return "unknown status";
    }
}
