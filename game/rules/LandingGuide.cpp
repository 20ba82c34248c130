#include "game/rules/LandingGuide.h"

#include <cstring>
#include <initializer_list>

namespace {

// A ball of the pair followed through the settle. Each step moves a ball to
// one of a few places, and the rules leave no other ball of its colour
// able to reach those: a ball that rolls or falls leaves behind it a cell
// every other ball read as taken when it decided its own move.
struct Follow {
    int column;
    int row;
    int colour;
    int inWell;  // 0 once marked
};

void followRoll(const Board& board, Follow* ball) {
    for (int dx : {0, -1, 1}) {
        if (board.cell(ball->column + dx, ball->row) == ball->colour) {
            ball->column += dx;
            return;
        }
    }
}

void followFall(const Board& board, Follow* ball) {
    if (board.cell(ball->column, ball->row) != ball->colour &&
        board.cell(ball->column, ball->row + 1) == ball->colour) {
        ++ball->row;
    }
}

}  // namespace

int LandingGuide::predict(const Board& well, const Pair& pair, int leftColour, int rightColour) {
    Pair dropped = pair;
    if (!dropped.fits(well)) {
        return 0;
    }
    dropped.dropToRest(well);
    copy = well;
    dropped.land(copy, leftColour, rightColour);

    Follow balls[2] = {{dropped.column, dropped.row, leftColour, 1},
                       {dropped.column + Pair::RightBallOffset, dropped.row, rightColour, 1}};
    Ball* answers[2] = {&left, &right};
    int rested = 0;
    std::memset(firstMarks, 0, sizeof firstMarks);
    firstClearBalls = chain = ballsCleared = points = 0;
    left = right = Ball();

    int more = 1;
    while (more) {
        const int before = copy.state();
        if (before == Board::Match && !rested) {
            for (int i = 0; i < 2; ++i) {
                answers[i]->column = balls[i].column;
                answers[i]->row = balls[i].row;
            }
            rested = 1;
        }
        more = copy.step(1);
        if (before == Board::Roll) {
            for (Follow& ball : balls) {
                followRoll(copy, &ball);
            }
        } else if (before == Board::Fall) {
            for (Follow& ball : balls) {
                followFall(copy, &ball);
            }
        } else if (before == Board::Match && copy.groupsMarked()) {
            chain = copy.chain();
            // The game scores each match as the chain's balls so far times
            // its length.
            points += copy.clearedCount() * copy.chain();
            ballsCleared = copy.clearedCount();
            for (int i = 0; i < 2; ++i) {
                if (balls[i].inWell && copy.cell(balls[i].column, balls[i].row) == Board::Marked) {
                    balls[i].inWell = 0;
                    answers[i]->clears = chain;
                }
            }
            if (chain == 1) {
                for (int row = 0; row < Board::Rows; ++row) {
                    for (int column = 0; column < Board::Columns - 1; ++column) {
                        if (copy.cell(column, row) == Board::Marked) {
                            firstMarks[column * Board::Rows + row] = 1;
                            ++firstClearBalls;
                        }
                    }
                }
            }
        }
    }
    for (int i = 0; i < 2; ++i) {
        if (balls[i].inWell) {
            answers[i]->endColumn = balls[i].column;
            answers[i]->endRow = balls[i].row;
        }
    }
    return 1;
}

int LandingGuide::clearsFirst(int column, int row) const {
    if (column < 0 || column >= Board::Columns || row < 0 || row >= Board::Rows) {
        return 0;
    }
    return firstMarks[column * Board::Rows + row];
}
