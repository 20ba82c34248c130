/*
 * Checks the text format of saved scores entirely in memory: strings go through parseScores into
 * tables, and tables go through formatScores back to strings. Each parse is judged twice, by the
 * status it returns and by the table it leaves, which tableText flattens to one line so that a
 * whole table compares as a string. The cases cover which texts are refused as a whole and which
 * merely lose a line. The later tests check the limit on games kept, the written form, and the
 * separation of endless from time-attack games.
 */
#include "game/records/ScoreFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Version 1, as an older game wrote it: endless games alone.
const std::string Head = "trimarble scores 1\n";
// Version 2: the endless games, then the time-attack games.
const std::string Head2 = "trimarble scores 2\n";
// In a version 2 file this line ends the endless games and starts the time-attack ones. In a
// version 1 file it has no meaning and is skipped like any bad line.
const std::string TimeAttack = "time attack\n";

// The table as "score chain pairs date" entries joined by ", ".
std::string tableText(const ScoreTable& table) {
    // The date is printed as the number the entry holds, so 2026-12-14 in a file must show here as
    // 20261214. An empty table gives an empty string, with no separator.
    std::string text;
    for (int i = 0; i < table.count(); ++i) {
        const ScoreEntry& e = table.entry(i);
        text += (i ? ", " : "") + std::to_string(e.score) + " " + std::to_string(e.longestChain) +
                " " + std::to_string(e.pairsDropped) + " " + std::to_string(e.date);
    }
    return text;
}

// A table already holding something, so a parse that must not touch it shows.
ScoreTable heldTable() {
    ScoreTable table;
    // An empty but successful read must clear this entry, while a refused one must leave it, so
    // the two outcomes cannot be confused.
    table.add(ScoreEntry{7, 7, 7, 20000101});
    return table;
}

// One text given to parseScores with heldTable already in place, and both results expected of it.
struct ParseCase {
    const char* what;
    std::string text;
    int status;
    std::string table;  // what the table holds after (the held one when not read)
};

TEST(ScoreFileTest, ReadsGoodLinesAndRejectsWhatItCannotTrust) {
    // Must stay the tableText form of the entry heldTable adds, or every refused case below fails.
    const std::string held = "7 7 7 20000101";
    const std::string goodLine = "500 3 40 2026-12-14\n";
    // The header is judged before the end line: version 4000 has no end line and still answers
    // ScoresNewer, not ScoresTruncated. A table is replaced only by a complete file, so version 2
    // text cut after its time-attack line keeps the held entry although its endless game was
    // whole. Texts with a NUL byte pass their length, 16 or 24, because a string built from a
    // plain literal would stop at the NUL.
    const ParseCase cases[] = {
        {"an empty file is a fresh table", "", ScoresRead, ""},
        {"a table with no games", Head + "end\n", ScoresRead, ""},
        {"two games, best first", Head + "900 4 50 2026-12-14\n500 2 31 2025-01-31\nend\n",
         ScoresRead, "900 4 50 20261214, 500 2 31 20250131"},
        {"lines out of order are ranked", Head + "100 1 1 2026-01-01\n300 1 1 2026-01-02\nend\n",
         ScoresRead, "300 1 1 20260102, 100 1 1 20260101"},
        {"the last line needs no newline", Head + goodLine + "end", ScoresRead,
         "500 3 40 20261214"},
        {"CRLF line ends", "trimarble scores 1\r\n500 3 40 2026-12-14\r\nend\r\n", ScoresRead,
         "500 3 40 20261214"},
        {"the largest values and dates",
         Head + "999999999 99999 99999999 9999-12-31\n0 0 0 1970-01-01\nend\n", ScoresRead,
         "999999999 99999 99999999 99991231, 0 0 0 19700101"},
        {"a leap day in a leap year", Head + "5 1 1 2024-02-29\nend\n", ScoresRead,
         "5 1 1 20240229"},
        {"what follows end is not read", Head + "end\n" + goodLine, ScoresRead, ""},

        {"a foreign header", "high scores\n" + goodLine + "end\n", ScoresNotOurs, held},
        {"the header with a space after it", "trimarble scores 1 \n" + goodLine + "end\n",
         ScoresNotOurs, held},
        {"an older version", "trimarble scores 0\n" + goodLine + "end\n", ScoresNotOurs, held},
        {"a version that is no number", "trimarble scores x\nend\n", ScoresNotOurs, held},
        {"a newline alone", "\n", ScoresNotOurs, held},
        {"binary junk", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), ScoresNotOurs, held},
        {"a NUL in the header", std::string("trimarble scores 1\0\nend\n", 24), ScoresNotOurs,
         held},
        {"a newer version", "trimarble scores 3\n" + goodLine + "end\n", ScoresNewer, held},
        {"version 2 without time-attack games", Head2 + goodLine + TimeAttack + "end\n", ScoresRead,
         "500 3 40 20261214"},
        {"version 2 without its time-attack line", Head2 + goodLine + "end\n", ScoresRead,
         "500 3 40 20261214"},
        {"version 2's endless games come before the line", Head2 + TimeAttack + goodLine + "end\n",
         ScoresRead, ""},
        {"version 2 cut short", Head2 + goodLine + TimeAttack + goodLine, ScoresTruncated, held},
        {"a version-1 file's time-attack line is a bad line",
         Head + goodLine + TimeAttack + "300 2 9 2026-12-13\nend\n", ScoresRead,
         "500 3 40 20261214, 300 2 9 20261213"},
        {"a much newer version", "trimarble scores 4000\nanything\n", ScoresNewer, held},
        {"no end line", Head + goodLine, ScoresTruncated, held},
        {"cut inside a line", Head + "500 3 4", ScoresTruncated, held},
        {"the header alone", Head, ScoresTruncated, held},
        {"the end line misspelt", Head + goodLine + "END\n", ScoresTruncated, held},
    };
    for (const ParseCase& c : cases) {
        // Made anew for each case, so that no case sees what an earlier one read.
        ScoreTable table = heldTable();
        EXPECT_EQ(c.status, parseScores(c.text, &table)) << c.what;
        EXPECT_EQ(c.table, tableText(table)) << c.what;
    }
}

TEST(ScoreFileTest, SkipsABadLineAndReadsTheRest) {
    // Several entries are one step past a limit that the good cases reach: 1000000000 against
    // 999999999 for the score, 100000 against 99999 for the chain, 100000000 against 99999999 for
    // the pairs. 1969-12-31 is a real day, but one before 1970-01-01, the earliest date the good
    // cases read.
    const char* const badLines[] = {
        "+5 1 1 2026-12-14",         " 5 1 1 2026-12-14",
        "5  1 1 2026-12-14",         "5x 1 1 2026-12-14",
        "0x10 1 1 2026-12-14",       "1e3 1 1 2026-12-14",
        "-5 1 1 2026-12-14",         "99999999999999999999 1 1 2026-12-14",
        "1000000000 1 1 2026-12-14", "5 100000 1 2026-12-14",
        "5 1 100000000 2026-12-14",  "5 1 1",
        "5 1 1 2026-12-14 extra",    "5 1 1 2026-12-14 ",
        "5 1 1 2026-13-01",          "5 1 1 2026-00-10",
        "5 1 1 2026-04-31",          "5 1 1 2025-02-29",
        "5 1 1 1900-02-28",          "5 1 1 1969-12-31",
        "5 1 1 2026-1-14",           "5 1 1 20261214",
        "5 1 1 2026/12/14",          "",
        "5\t1 1 2026-12-14",         "5 1 1 2026-12-14\x7f",
        "5 1 1 2026-12-\xc3\xa9",
    };
    for (const char* bad : badLines) {
        // The bad line stands between two good ones, so the result shows both that the game before
        // it is kept and that reading goes on after it.
        std::string text = Head + "900 4 50 2026-12-14\n" + bad + "\n300 2 9 2026-12-13\nend\n";
        ScoreTable table;
        EXPECT_EQ(ScoresRead, parseScores(text, &table)) << bad;
        EXPECT_EQ("900 4 50 20261214, 300 2 9 20261213", tableText(table)) << '"' << bad << '"';
    }
    // A NUL byte and an over-long line, which the list above cannot hold.
    for (const std::string& bad :
         {std::string("5 1 1 2026\0-12-14", 17), "5 1 1 2026-12-14" + std::string(185, ' ')}) {
        ScoreTable table;
        EXPECT_EQ(ScoresRead, parseScores(Head + bad + "\n300 2 9 2026-12-13\nend\n", &table));
        EXPECT_EQ("300 2 9 20261213", tableText(table));
    }
}

TEST(ScoreFileTest, KeepsTheBestGamesOfALongFile) {
    std::string text = Head;
    // Scores rise from 10 to 250, so the best games come last and a reader that stopped after ten
    // lines would keep the wrong ones. The ten best run from 250 down to 160.
    for (int score = 1; score <= 25; ++score) {
        text += std::to_string(score * 10) + " 1 1 2026-12-14\n";
    }
    text += "end\n";
    ScoreTable table;
    ASSERT_EQ(ScoresRead, parseScores(text, &table));
    ASSERT_EQ(10, table.count());
    EXPECT_EQ(250, table.entry(0).score);
    EXPECT_EQ(160, table.entry(9).score);

    // The limit belongs to the table, not to the parser: with room for 100, all 25 games are kept.
    ScoreTable large(100);
    ASSERT_EQ(ScoresRead, parseScores(text, &large));
    EXPECT_EQ(25, large.count());
}

TEST(ScoreFileTest, WritesWhatItReadsBack) {
    ScoreTable table;
    table.add(ScoreEntry{12345, 6, 78, 20261214});
    table.add(ScoreEntry{12345, 2, 3, 20260102});  // equal scores keep their order
    table.add(ScoreEntry{999999999, 99999, 99999999, 99991231});
    table.add(ScoreEntry{0, 0, 0, 19700101});
    std::string text = formatScores(table);
    // A single table is also written as version 2, with the time-attack line present and nothing
    // under it. The two games of 12345 stay in the order they were added, although the second has
    // the earlier date.
    EXPECT_EQ(Head2 +
                  "999999999 99999 99999999 9999-12-31\n12345 6 78 2026-12-14\n"
                  "12345 2 3 2026-01-02\n0 0 0 1970-01-01\n" +
                  TimeAttack + "end\n",
              text);
    ScoreTable read;
    ASSERT_EQ(ScoresRead, parseScores(text, &read));
    EXPECT_EQ(tableText(table), tableText(read));
    EXPECT_EQ(text, formatScores(read));
}

TEST(ScoreFileTest, LeavesOutAGameTheFileCannotHold) {
    // The first three games have a score, a missing date or a day (30 February) that parseScores
    // would reject as a bad line. Leaving them out keeps every written line readable, and the
    // valid game after them is still written.
    ScoreTable table;
    table.add(ScoreEntry{1000000000, 1, 1, 20261214});
    table.add(ScoreEntry{500, 1, 1, 0});  // no date
    table.add(ScoreEntry{400, 1, 1, 20260230});
    table.add(ScoreEntry{300, 1, 1, 20261214});
    EXPECT_EQ(Head2 + "300 1 1 2026-12-14\n" + TimeAttack + "end\n", formatScores(table));
}

// Both tables of a version-2 file: each kind's games in its own table, read
// back as they were written, ranked apart; a version-1 file's games are all
// endless games.
TEST(ScoreFileTest, KeepsTheTwoTablesApart) {
    ScoreTables tables;
    tables.of(GameKind::Endless).add(ScoreEntry{900, 4, 50, 20261214});
    tables.of(GameKind::Endless).add(ScoreEntry{100, 1, 9, 20261201});
    tables.of(GameKind::TimeAttack).add(ScoreEntry{300, 2, 70, 20261215});
    // Added after the 300 but written before it, since each section is ranked best first.
    tables.of(GameKind::TimeAttack).add(ScoreEntry{1200, 5, 88, 20261215});
    const std::string text = formatScores(tables);
    EXPECT_EQ(Head2 + "900 4 50 2026-12-14\n100 1 9 2026-12-01\n" + TimeAttack +
                  "1200 5 88 2026-12-15\n300 2 70 2026-12-15\nend\n",
              text);

    ScoreTables read;
    read.of(GameKind::TimeAttack).add(ScoreEntry{7, 7, 7, 20000101});  // cleared by the read
    ASSERT_EQ(ScoresRead, parseScores(text, &read));
    EXPECT_EQ("900 4 50 20261214, 100 1 9 20261201", tableText(read.of(GameKind::Endless)));
    EXPECT_EQ("1200 5 88 20261215, 300 2 70 20261215", tableText(read.of(GameKind::TimeAttack)));
    EXPECT_EQ(text, formatScores(read));

    // Reading both sections into a single table yields the endless games alone. The 1200 of the
    // time attack would rank first here if it leaked in.
    ScoreTable endlessAlone;
    ASSERT_EQ(ScoresRead, parseScores(text, &endlessAlone));
    EXPECT_EQ("900 4 50 20261214, 100 1 9 20261201", tableText(endlessAlone));

    const std::string old = Head + "500 3 40 2026-12-14\n200 1 5 2026-12-10\nend\n";
    ScoreTables fromOld;
    ASSERT_EQ(ScoresRead, parseScores(old, &fromOld));
    EXPECT_EQ("500 3 40 20261214, 200 1 5 20261210", tableText(fromOld.of(GameKind::Endless)));
    EXPECT_EQ("", tableText(fromOld.of(GameKind::TimeAttack)));
    // Written again, it is a version-2 file with the same endless games.
    EXPECT_EQ(Head2 + "500 3 40 2026-12-14\n200 1 5 2026-12-10\n" + TimeAttack + "end\n",
              formatScores(fromOld));

    // Each table keeps its own ten best.
    std::string many = Head2;
    // Twelve games go into each section, two more than a table keeps. Every time-attack score is
    // above every endless one, so a shared ranking would push the endless games out entirely. Kept
    // apart, the endless table holds 12 down to 3, and the other 12000 down to 3000.
    for (int score = 1; score <= 12; ++score) {
        many += std::to_string(score) + " 1 1 2026-12-14\n";
    }
    many += TimeAttack;
    for (int score = 1; score <= 12; ++score) {
        many += std::to_string(score * 1000) + " 1 1 2026-12-14\n";
    }
    many += "end\n";
    ScoreTables full;
    ASSERT_EQ(ScoresRead, parseScores(many, &full));
    ASSERT_EQ(10, full.of(GameKind::Endless).count());
    ASSERT_EQ(10, full.of(GameKind::TimeAttack).count());
    EXPECT_EQ(12, full.of(GameKind::Endless).bestScore());
    EXPECT_EQ(12000, full.of(GameKind::TimeAttack).bestScore());
    EXPECT_EQ(3000, full.of(GameKind::TimeAttack).entry(9).score);
}

}  // namespace
