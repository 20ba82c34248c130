/*
 * Pins down the text form of a puzzle through parsePuzzle, formatPuzzle and puzzleStatusText. One
 * good file, Good, is the root of nearly everything: the helpers split it into lines, then change,
 * cut or re-join them, and the tests compare the reader's status, the line it names and the puzzle
 * it gives. The expected line numbers rest on the layout of Good, so a line added to it shifts
 * those in the tables. The last test runs the files of two folders through the check that the
 * fuzzer uses.
 */
#include <gtest/gtest.h>

#include <dirent.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/records/PuzzleFile.h"
#include "tests/game/BoardPicture.h"
#include "tests/game/fuzz/PuzzleRoundTrip.h"
#include "tests/support/FolderFiles.h"

namespace {

// A good file: a yellow clear, then every blue at once. Lines 4 to 14 are
// the well's rows, top first.
const std::string Good =
    "trimarble puzzle 1\n"
    "group 2\n"
    "well\n"
    "..............\n"
    "..............\n"
    "..............\n"
    "..............\n"
    "..............\n"
    "..............\n"
    "..............\n"
    "..............\n"
    "..............\n"
    "....BbBb....Yy\n"
    "..BbBbBb.YyYy.\n"
    "pairs YB BB\n"
    "moves 8s 3\n"
    "solutions 2\n"
    "chain 1\n"
    "end\n";

// Splits Good at its newlines and drops them. Good ends in a newline, so all 19 lines are found
// and file line n sits at index n - 1.
std::vector<std::string> goodLines() {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = Good.find('\n', start)) != std::string::npos; start = end + 1) {
        lines.push_back(Good.substr(start, end - start));
    }
    return lines;
}

// Puts the ending after each line, the last one too, so joined(goodLines()) equals Good again.
std::string joined(const std::vector<std::string>& lines, const char* ending = "\n") {
    std::string text;
    for (const std::string& line : lines) {
        text += line + ending;
    }
    return text;
}

// The good file with line n (from 1) replaced.
std::string withLine(int n, const std::string& replacement) {
    std::vector<std::string> lines = goodLines();
    // n must be 1 to 19, as the index is not checked. An empty replacement still gets its newline,
    // so the later lines keep their numbers.
    lines[n - 1] = replacement;
    return joined(lines);
}

// The good file's first n lines.
std::string firstLines(int n) {
    std::vector<std::string> lines = goodLines();
    // 14 keeps the file up to the well's last row, and 18 drops just the end line.
    lines.resize(n);
    return joined(lines);
}

// The good file with its well's bottom rows (the last of them row 10).
std::string withWell(const Picture& bottom) {
    std::vector<std::string> lines = goodLines();
    const Picture rows = [&] {
        // Fills up with empty rows from the top: two given rows get nine above them and land in
        // rows 9 and 10. At most Board::Rows rows may be given, since the unsigned subtraction
        // would wrap past that.
        Picture full(Board::Rows - bottom.size(), std::string(Board::Columns, '.'));
        full.insert(full.end(), bottom.begin(), bottom.end());
        return full;
    }();
    for (int row = 0; row < Board::Rows; ++row) {
        lines[3 + row] = rows[row];
    }
    return joined(lines);
}

const int Blue = 1;
const int Yellow = 4;

}  // namespace

TEST(PuzzleFile, ReadsEveryPartOfAGoodFile) {
    Puzzle puzzle;
    // Starts at -1, so the 0 expected below shows that a successful read writes the line number
    // too.
    int line = -1;
    ASSERT_EQ(parsePuzzle(Good, &puzzle, &line), PuzzleRead);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(puzzle.group, 2);
    EXPECT_EQ(showWell(puzzle.well), showPicture({"....BbBb....Yy", "..BbBbBb.YyYy."}));
    ASSERT_EQ(puzzle.pairs.count, 2);
    // In YB the first letter is the left ball. In the moves checked below, 8s is column 8 with the
    // swap mark and the bare 3 is column 3 unswapped.
    EXPECT_EQ(puzzle.pairs.left[0], Yellow);
    EXPECT_EQ(puzzle.pairs.right[0], Blue);
    EXPECT_EQ(puzzle.pairs.left[1], Blue);
    EXPECT_EQ(puzzle.pairs.right[1], Blue);
    EXPECT_EQ(puzzle.solution[0].column, 8);
    EXPECT_EQ(puzzle.solution[0].swapped, 1);
    EXPECT_EQ(puzzle.solution[1].column, 3);
    EXPECT_EQ(puzzle.solution[1].swapped, 0);
    EXPECT_EQ(puzzle.solutions, 2);
    EXPECT_EQ(puzzle.chainNeeded, 1);
    // Writing must give Good back byte for byte, so Good also fixes the writer's spacing and line
    // order.
    EXPECT_EQ(formatPuzzle(puzzle), Good);
}

// Other spellings of a good file that read as it does, or as it does with
// the one field they change.
TEST(PuzzleFile, ReadsTheSpellingsAFileMayHave) {
    Puzzle good;
    ASSERT_EQ(parsePuzzle(Good, &good), PuzzleRead);
    struct Case {
        const char* name;
        std::string text;
        long long solutions;
        int secondSwapped;
    };
    // 242 is the upper bound for these pairs: a pair fits in columns 0 to 10, so YB has 11 times 2
    // placings, and BB, which looks the same swapped, has 11; 22 times 11 is 242.
    const Case cases[] = {
        {"CRLF line ends", joined(goodLines(), "\r\n"), 2, 0},
        {"no newline after end", Good.substr(0, Good.size() - 1), 2, 0},
        {"every sequence a solution", withLine(17, "solutions 242"), 242, 0},
        {"a pair of one colour swapped", withLine(16, "moves 8s 3s"), 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Puzzle puzzle;
        ASSERT_EQ(parsePuzzle(c.text, &puzzle), PuzzleRead);
        EXPECT_EQ(puzzle.solutions, c.solutions);
        EXPECT_EQ(puzzle.solution[1].swapped, c.secondSwapped);
        // With the two fields that a case may change set back, the rest must equal the plain
        // reading.
        puzzle.solutions = good.solutions;
        puzzle.solution[1].swapped = 0;
        EXPECT_TRUE(puzzle.sameAs(good));
    }
}

// Bad files, each with what the reader says and the line it names: nothing
// is read from them, and the puzzle given is left as it was.
TEST(PuzzleFile, RefusesBadFilesNamingTheLine) {
    std::string nul = withLine(2, "group 2");
    // Offset 5 is the space after group. The NUL is put in afterwards because one inside a literal
    // would end the text when the std::string is made from it.
    nul[nul.find("group 2") + 5] = '\0';
    Picture column;
    for (int row = 0; row < Board::Rows; ++row) {
        // A pile in columns 6 and 7 from the floor up to row 0, with neighbouring rows in
        // different colours.
        column.push_back(row % 2 ? "......Bb......" : "......Rr......");
    }
    struct Case {
        const char* name;
        std::string text;
        int status;
        int line;
    };
    const Case cases[] = {
        {"empty", "", PuzzleNotOurs, 0},
        {"another file's header", withLine(1, "trimarble scores 1"), PuzzleNotOurs, 1},
        {"version 0", withLine(1, "trimarble puzzle 0"), PuzzleNotOurs, 1},
        {"a signed version", withLine(1, "trimarble puzzle +2"), PuzzleNotOurs, 1},
        {"a later version", withLine(1, "trimarble puzzle 2"), PuzzleNewer, 1},
        {"cut after the well", firstLines(14), PuzzleTruncated, 0},
        {"no end line", firstLines(18), PuzzleTruncated, 0},
        {"group 0", withLine(2, "group 0"), PuzzleBadLine, 2},
        {"group 5", withLine(2, "group 5"), PuzzleBadLine, 2},
        {"a group that is no number", withLine(2, "group two"), PuzzleBadLine, 2},
        {"two spaces", withLine(2, "group  2"), PuzzleBadLine, 2},
        {"a tab", withLine(2, "group\t2"), PuzzleBadLine, 2},
        {"a NUL byte", nul, PuzzleBadLine, 2},
        {"a field too many", withLine(2, "group 2 3"), PuzzleBadLine, 2},
        {"the well's line missing", withLine(3, ""), PuzzleBadLine, 3},
        {"a row of 13 cells", withLine(13, "....BbBb....Y"), PuzzleBadLine, 13},
        {"a row of 15 cells", withLine(14, "..BbBbBb.YyYy.."), PuzzleBadLine, 14},
        {"a right half alone", withLine(4, "r............."), PuzzleBadLine, 4},
        {"a left half alone", withLine(4, "R............."), PuzzleBadLine, 4},
        {"a left half at the wall", withLine(4, ".............R"), PuzzleBadLine, 4},
        {"halves of two colours", withLine(4, "Rb............"), PuzzleBadLine, 4},
        {"the void colour", withLine(4, "Vv............"), PuzzleBadLine, 4},
        {"a marked ball", withLine(4, "Xx............"), PuzzleBadLine, 4},
        {"no pairs", withLine(15, "pairs"), PuzzleBadLine, 15},
        {"seven pairs", withLine(15, "pairs YB BB RR RR RR RR RR"), PuzzleBadLine, 15},
        {"a pair of three balls", withLine(15, "pairs YBB BB"), PuzzleBadLine, 15},
        {"a pair with a void ball", withLine(15, "pairs YV BB"), PuzzleBadLine, 15},
        {"a move short", withLine(16, "moves 8s"), PuzzleBadLine, 16},
        {"a move too many", withLine(16, "moves 8s 3 3"), PuzzleBadLine, 16},
        {"a column past the last", withLine(16, "moves 8s 11"), PuzzleBadLine, 16},
        {"a negative column", withLine(16, "moves -1 3"), PuzzleBadLine, 16},
        {"a move with another mark", withLine(16, "moves 8x 3"), PuzzleBadLine, 16},
        {"a swap without a column", withLine(16, "moves s 3"), PuzzleBadLine, 16},
        {"no solutions", withLine(17, "solutions 0"), PuzzleBadLine, 17},
        {"more solutions than sequences", withLine(17, "solutions 243"), PuzzleBadLine, 17},
        {"a line too long", withLine(17, "solutions " + std::string(60, '0') + "2"), PuzzleBadLine,
         17},
        {"no chain", withLine(18, "chain 0"), PuzzleBadLine, 18},
        {"the lines out of order", withLine(18, "end"), PuzzleBadLine, 18},
        {"a line after end", Good + "more\n", PuzzleBadLine, 19},
        {"an empty line after end", Good + "\n", PuzzleBadLine, 19},
        {"too large", Good + std::string(MaxPuzzleBytes, '\n'), PuzzleTooLarge, 0},
        {"an empty well", withWell({}), PuzzleBadWell, 3},
        {"a ball in the air", withWell({"....Bb........", "..............", "BbBb.YyYy....."}),
         PuzzleBadWell, 3},
        {"a ball that rolls", withWell({".Bb...........", "..BbBb..YyYy.."}), PuzzleBadWell, 3},
        {"a triangle ready to clear", withWell({".....Bb.......", "..BbBbBb.YyYy."}), PuzzleBadWell,
         3},
        {"the top blocked", withWell(column), PuzzleBadWell, 3},
        {"moves that leave balls", withLine(16, "moves 8 3"), PuzzleUnsolved, 16},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Puzzle puzzle;
        // Group 4 differs from the 2 in Good, so a reader that stored fields before it had
        // accepted the whole file would show here.
        puzzle.group = 4;
        int line = -1;
        EXPECT_EQ(parsePuzzle(c.text, &puzzle, &line), c.status);
        EXPECT_EQ(line, c.line);
        EXPECT_EQ(puzzle.group, 4);
        EXPECT_EQ(puzzle.pairs.count, 0);
        EXPECT_STRNE(puzzleStatusText(c.status), puzzleStatusText(PuzzleRead));
    }
}

// What the writer gives for puzzles the file cannot hold does not read back.
TEST(PuzzleFile, APuzzleTheFileCannotHoldIsNotReadBack) {
    Puzzle good;
    ASSERT_EQ(parsePuzzle(Good, &good), PuzzleRead);
    struct Case {
        const char* name;
        void (*spoil)(Puzzle*);
    };
    const Case cases[] = {
        {"a void ball in the well", [](Puzzle* p) { p->well.placeBall(0, 10, 5, 0); }},
        {"group 0", [](Puzzle* p) { p->group = 0; }},
        {"a column past the last", [](Puzzle* p) { p->solution[1].column = 11; }},
        {"no solutions counted", [](Puzzle* p) { p->solutions = 0; }},
        {"no pairs", [](Puzzle* p) { p->pairs.count = 0; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Puzzle spoilt = good;
        c.spoil(&spoilt);
        Puzzle read;
        // Which refusal comes back is left open; it must just not be a successful read.
        EXPECT_NE(parsePuzzle(formatPuzzle(spoilt), &read), PuzzleRead);
    }
}

// The fuzzer's seeds (the files here and the game's own puzzles) keep the
// fuzzer's promises on every run: good ones read, bad ones do not, and a
// puzzle read writes back as it was.
TEST(PuzzleFile, SeedsKeepTheRoundTrip) {
    int good = 0;
    int bad = 0;
    for (const std::string& folder : {std::string(TRIMARBLE_PUZZLE_SEEDS),
                                      std::string(TRIMARBLE_SOURCE_DIR) + "/data/puzzles"}) {
        for (const std::string& name : namesIn(folder)) {
            SCOPED_TRACE(folder + "/" + name);
            int status = 0;
            // The round trip gives an empty text when nothing is wrong, and hands out the reader's
            // status for the checks by name.
            EXPECT_EQ(puzzleRoundTripFault(contents(folder + "/" + name), &status), "");
            // rfind from position 0 can match only at the start, so this tests for the prefix.
            if (name.rfind("bad-", 0) == 0) {
                EXPECT_NE(status, PuzzleRead);
                ++bad;
            } else {
                EXPECT_EQ(status, PuzzleRead);
                ++good;
            }
        }
    }
    // Floors on the counts, so that folders with too few files fail instead of passing with little
    // checked.
    EXPECT_GE(good, 40);
    EXPECT_GE(bad, 3);
}
