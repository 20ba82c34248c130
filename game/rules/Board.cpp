#include "game/rules/Board.h"

// --- cells ---

namespace {

int cellIndex(int column, int row) {
    return column * Board::Rows + row;
}

bool insideWell(int column, int row) {
    return column >= 0 && column < Board::Columns && row >= 0 && row < Board::Rows;
}

bool isValidGrid(int grid) {
    return grid == 0 || grid == 1;
}

// The code a ball's right half carries for a given left half code.
int32_t partnerCode(int32_t code) {
    if (Board::isBall(code)) {
        return code + Board::Colours;
    }
    if (code == Board::Marked) {
        return Board::MarkedRight;
    }
    return code;
}

}  // namespace

Board::Board() {
    clearGrid(0);
    clearGrid(1);
}

int32_t Board::read(int grid, int column, int row) const {
    if (!insideWell(column, row)) {
        return OutOfRange;
    }
    return grids[grid][cellIndex(column, row)];
}

void Board::write(int grid, int column, int row, int32_t code) {
    grids[grid][cellIndex(column, row)] = code;
}

void Board::clearGrid(int grid) {
    if (!isValidGrid(grid)) {
        return;
    }
    for (int32_t& code : grids[grid]) {
        code = Empty;
    }
}

void Board::copyGrid(int source, int target) {
    if (!isValidGrid(source) || !isValidGrid(target) || source == target) {
        return;
    }
    for (int i = 0; i < CellCount; ++i) {
        grids[target][i] = grids[source][i];
    }
}

int32_t Board::cell(int column, int row) const {
    return read(0, column, row);
}

int Board::placeBall(int column, int row, int32_t code, int grid) {
    if (!isValidGrid(grid) || column < 0 || column > Columns - 2 || row < 0 || row >= Rows) {
        return 0;
    }
    if (read(grid, column, row) != Empty || read(grid, column + 1, row) != Empty) {
        return 0;
    }
    write(grid, column, row, code);
    write(grid, column + 1, row, partnerCode(code));
    return 1;
}

void Board::removeBall(int column, int row) {
    // Column 13 would reach past the well; no ball's left half is ever there.
    if (column < 0 || column > Columns - 2 || row < 0 || row >= Rows) {
        return;
    }
    write(0, column, row, Empty);
    write(0, column + 1, row, Empty);
}

// --- matching ---

int Board::markGroup(int column, int row, int32_t colour, int sourceGrid, int targetGrid) {
    // Only ball colours spread: a fill over any other code would find the
    // same unmarkable cells again and again.
    if (!isBall(colour) || !isValidGrid(sourceGrid) || !isValidGrid(targetGrid)) {
        return 0;
    }
    if (read(targetGrid, column, row) == Marked) {
        return 0;
    }
    int count = 0;
    if (read(sourceGrid, column, row) < Colours) {
        if (column >= 0 && column <= Columns - 2 && row >= 0 && row < Rows) {
            write(targetGrid, column, row, Empty);
            write(targetGrid, column + 1, row, Empty);
            placeBall(column, row, Marked, targetGrid);
        }
        count = 1;
    }
    // The eight places where another ball touches this one: three above,
    // one on each side, three below.
    static const int touching[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-2, 0},
                                       {2, 0},   {-1, 1}, {0, 1},  {1, 1}};
    for (const auto& offset : touching) {
        const int x = column + offset[0];
        const int y = row + offset[1];
        if (read(sourceGrid, x, y) == colour) {
            count += markGroup(x, y, colour, sourceGrid, targetGrid);
        }
    }
    return count;
}

// --- the step ---

int Board::step(int checkMatches) {
    fell = 0;
    switch (currentState) {
        case Roll:
            return stepRoll();
        case Fall:
            return stepFall(checkMatches);
        case Match:
            return stepMatch();
        case Clear:
            return stepClear();
        default:
            return 0;
    }
}

int Board::stepRoll() {
    clearGrid(1);
    bool anyRolled = false;
    // Bottom row first, left to right: where two balls would roll into the
    // same cell, the left one gets there first and the other stays.
    for (int y = Rows - 1; y >= 0; --y) {
        for (int x = 0; x <= Columns - 2; ++x) {
            const int32_t code = read(0, x, y);
            if (!isBall(code)) {
                continue;
            }
            const bool besideLeftFree = read(0, x - 1, y) == Empty;
            const bool lowLeftFree = read(0, x - 1, y + 1) == Empty;
            const bool besideRightFree = read(0, x + 2, y) == Empty;
            const bool lowRightFree = read(0, x + 2, y + 1) == Empty;
            const bool underLeftFree = read(0, x, y + 1) == Empty;
            const bool underRightFree = read(0, x + 1, y + 1) == Empty;

            int target = x;
            if (besideLeftFree && lowLeftFree && underLeftFree && !underRightFree) {
                target = x - 1;
            } else if (besideRightFree && lowRightFree && underRightFree && !underLeftFree) {
                target = x + 1;
            }
            if (target != x && placeBall(target, y, code, 1)) {
                anyRolled = true;
            } else {
                placeBall(x, y, code, 1);
            }
        }
    }
    if (anyRolled) {
        copyGrid(1, 0);
    }
    currentState = Fall;
    return 1;
}

int Board::stepFall(int checkMatches) {
    clearGrid(1);
    bool anyDropped = false;
    // Every ball decides from the well as it stood before the step, so a ball
    // resting on one that drops waits a step: a falling stack opens up.
    for (int y = Rows - 1; y >= 0; --y) {
        for (int x = 0; x <= Columns - 2; ++x) {
            const int32_t code = read(0, x, y);
            if (!isBall(code)) {
                continue;
            }
            const bool unsupported =
                y < Rows - 1 && read(0, x, y + 1) == Empty && read(0, x + 1, y + 1) == Empty;
            if (unsupported && placeBall(x, y + 1, code, 1)) {
                anyDropped = true;
            } else {
                placeBall(x, y, code, 1);
            }
        }
    }
    copyGrid(1, 0);
    if (anyDropped) {
        fell = 1;
        currentState = Roll;
        return 1;
    }
    if (checkMatches == 1) {
        currentState = Match;
        return 1;
    }
    currentState = Roll;
    return 0;
}

int Board::stepMatch() {
    clearGrid(1);
    bool anyGroup = false;
    // Every triangle is two balls side by side with a third centred above or
    // below them, so looking right from each ball finds all of them.
    for (int y = 0; y < Rows; ++y) {
        for (int x = 0; x <= Columns - 2; ++x) {
            const int32_t code = read(0, x, y);
            if (code >= Colours) {
                continue;
            }
            const bool pairToTheRight = read(0, x + 2, y) == code;
            const bool thirdBelow = read(0, x + 1, y + 1) == code;
            const bool thirdAbove = read(0, x + 1, y - 1) == code;
            if (pairToTheRight && (thirdBelow || thirdAbove)) {
                const int group = markGroup(x, y, code, 0, 1);
                cleared += group;
                clearedByColour[code] += group;
                anyGroup = true;
            } else {
                // Refused where a group found earlier already marked it.
                placeBall(x, y, code, 1);
            }
        }
    }
    if (!anyGroup) {
        chainLength = 0;
        cleared = 0;
        for (int32_t& count : clearedByColour) {
            count = 0;
        }
        currentState = Roll;
        return 0;
    }
    currentState = Clear;
    copyGrid(1, 0);
    chainLength += 1;
    marked = 1;
    return 1;
}

int Board::stepClear() {
    for (int y = 0; y < Rows; ++y) {
        for (int x = 0; x < Columns; ++x) {
            if (read(0, x, y) == Marked && x <= Columns - 2) {
                write(0, x, y, Empty);
                write(0, x + 1, y, Empty);
            }
        }
    }
    marked = 0;
    currentState = Roll;
    return 1;
}
