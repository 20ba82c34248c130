/*
 * Turns text pictures into balls on a board and a board back into text, so tests can compare wells
 * as strings. Drawing checks each ball's two halves before placing it and answers a message at the
 * first mistake; balls placed before that stay on the board. Both directions share one letter
 * table, and short pictures are padded to full height first.
 */
#include "tests/game/BoardPicture.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace {

// A letter's index is its colour code, so the order has to match the board's colours.
const char ColourLetters[] = "RBGLYV";

// The left half code of a capital letter, or -1.
int leftHalfCode(char c) {
    if (c == 'X') {
        return Board::Marked;
    }
    // strchr also finds the terminating zero, so without the check a zero character would pass as
    // a colour one past the last.
    const char* found = c ? std::strchr(ColourLetters, c) : nullptr;
    return found ? static_cast<int>(found - ColourLetters) : -1;
}

Picture fullRows(const Picture& rows) {
    // Empty rows go on top: a picture of 3 rows gets 8 above it. The min keeps the unsigned
    // subtraction from wrapping when there are too many rows.
    Picture full(Board::Rows - std::min<size_t>(rows.size(), Board::Rows),
                 std::string(Board::Columns, '.'));
    full.insert(full.end(), rows.begin(), rows.end());
    return full;
}

}  // namespace

char cellCharacter(int code) {
    if (code == Board::Empty) {
        return '.';
    }
    if (code == Board::Marked) {
        return 'X';
    }
    if (code == Board::MarkedRight) {
        return 'x';
    }
    if (code >= 0 && code < Board::Colours) {
        return ColourLetters[code];
    }
    // Right halves are numbered after all the left ones: code Colours + 1 is the right half of
    // colour 1 and gives 'b'.
    if (code >= Board::Colours && code < 2 * Board::Colours) {
        return static_cast<char>(std::tolower(ColourLetters[code - Board::Colours]));
    }
    return '?';
}

std::string drawWell(Board& board, const Picture& rows, int grid) {
    if (rows.size() > static_cast<size_t>(Board::Rows)) {
        return "more than 11 rows";
    }
    const Picture full = fullRows(rows);
    for (int y = 0; y < Board::Rows; ++y) {
        const std::string& line = full[y];
        if (line.size() != static_cast<size_t>(Board::Columns)) {
            return "row " + std::to_string(y) + " is not 14 cells: " + line;
        }
        for (int x = 0; x < Board::Columns; ++x) {
            const char c = line[x];
            if (c == '.') {
                continue;
            }
            const int code = leftHalfCode(c);
            const char right = static_cast<char>(std::tolower(c));
            // A small letter with no capital before it has no left half code, so it ends up here
            // too, as does a capital in the last column.
            if (code < 0 || x + 1 >= Board::Columns || line[x + 1] != right) {
                return "no ball at column " + std::to_string(x) + " of row " + std::to_string(y) +
                       ": " + line;
            }
            if (!board.placeBall(x, y, code, grid)) {
                return "placeBall refused column " + std::to_string(x) + " of row " +
                       std::to_string(y);
            }
            // Steps over the right half just checked; read by itself it would be reported as no
            // ball.
            ++x;
        }
    }
    return "";
}

std::string showWell(const Board& board) {
    std::string text;
    for (int y = 0; y < Board::Rows; ++y) {
        for (int x = 0; x < Board::Columns; ++x) {
            text += cellCharacter(board.cell(x, y));
        }
        text += '\n';
    }
    return text;
}

std::string showPicture(const Picture& rows) {
    std::string text;
    for (const std::string& line : fullRows(rows)) {
        text += line + '\n';
    }
    return text;
}
