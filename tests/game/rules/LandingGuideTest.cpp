#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <string>

#include "core/ActionSet.h"
#include "game/rules/LandingGuide.h"
#include "game/rules/PlayRules.h"
#include "tests/game/BoardPicture.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
const int Red = 0;
const int Blue = 1;
const int Green = 2;

// What happens to a landing, as pictures and counts, whether worked out by
// the guide or seen in the game.
struct Outcome {
    std::string landed;      // the pair's balls at rest, before any clear
    std::string firstClear;  // the first clear's balls marked X x; "" when nothing clears
    int chain = 0;
    int balls = 0;
    int points = 0;
};

// The game's own landing: the pair held down from where it stands until it
// lands and the well settles. The well is caught as the settle comes to its
// first match step (every roll and fall of the pair done) and as the first
// clear marks its balls.
Outcome landInGame(PlayRules& rules) {
    Outcome seen;
    int landed = 0;
    for (int frame = 0; frame < 20000 && (!landed || rules.busy) && !rules.gameOver; ++frame) {
        ActionSet held;
        if (!landed && !rules.moveLatch) {
            held.add(Action::Down);
        }
        rules.update(Frame, held);
        for (int i = 0; i < rules.events().size(); ++i) {
            const PlayEvent& event = rules.events()[i];
            if (event.kind == PlayEventKind::Landed) {
                landed = 1;
            } else if (event.kind == PlayEventKind::Matched) {
                if (seen.firstClear.empty()) {
                    seen.firstClear = showWell(rules.board);
                }
                seen.chain = event.chain;
                seen.balls += event.balls;
                seen.points += event.points;
            }
        }
        if (landed && seen.landed.empty() && rules.board.state() == Board::Match) {
            seen.landed = showWell(rules.board);
        }
    }
    return seen;
}

// The guide's answers drawn the same way: the well with the pair's balls
// where it says they rest, and with the balls it says clear first marked.
Outcome drawGuide(const Board& well, const LandingGuide& guide, int left, int right) {
    Outcome drawn;
    Board landed(well);
    landed.placeBall(guide.left.column, guide.left.row, left, 0);
    landed.placeBall(guide.right.column, guide.right.row, right, 0);
    drawn.landed = showWell(landed);
    if (guide.firstClearBalls > 0) {
        Board marked;
        for (int row = 0; row < Board::Rows; ++row) {
            for (int column = 0; column < Board::Columns; ++column) {
                const int code = landed.cell(column, row);
                if (Board::isBall(code)) {
                    marked.placeBall(column, row,
                                     guide.clearsFirst(column, row) ? Board::Marked : code, 0);
                }
            }
        }
        drawn.firstClear = showWell(marked);
    }
    drawn.chain = guide.chain;
    drawn.balls = guide.ballsCleared;
    drawn.points = guide.points;
    return drawn;
}

void expectSame(const Outcome& guide, const Outcome& game) {
    EXPECT_EQ(guide.landed, game.landed) << "where the pair rests";
    EXPECT_EQ(guide.firstClear, game.firstClear) << "what clears first";
    EXPECT_EQ(guide.chain, game.chain);
    EXPECT_EQ(guide.balls, game.balls);
    EXPECT_EQ(guide.points, game.points);
}

}  // namespace

// Each well with a pair dropped from the top at a column: where its balls
// rest and what clears, as worked out by hand, as the guide predicts it and
// as the game then does it.
TEST(LandingGuide, PredictsRestingPlacesAndClearsAsTheGameDoes) {
    struct Case {
        const char* name;
        Picture well;
        int column;
        int left;
        int right;
        Picture landed;
        Picture firstClear;  // none when nothing clears
        int chain;
        int balls;
        int points;
        int leftClears;  // 0, or the clear of the chain that takes the ball
        int rightClears;
    };
    const Case cases[] = {
        {"on the floor it stays where it lands",
         {},
         3,
         Red,
         Blue,
         {"...RrBb......."},
         {},
         0,
         0,
         0,
         0,
         0},
        {"a pair splits: the unsupported ball falls on",
         {"..Gg.........."},
         2,
         Red,
         Blue,
         {"..Rr..........", "..GgBb........"},
         {},
         0,
         0,
         0,
         0,
         0},
        {"both balls roll off the ball under their inner halves",
         {"..Gg.........."},
         1,
         Red,
         Blue,
         {"RrGgBb........"},
         {},
         0,
         0,
         0,
         0,
         0},
        {"half-supported without a whole ball's room, a ball stays",
         {"...Gg........."},
         0,
         Red,
         Blue,
         {"..Bb..........", "Rr.Gg........."},
         {},
         0,
         0,
         0,
         0,
         0},
        {"a triangle clears once the other ball has rolled off it",
         {"RrRr.........."},
         1,
         Red,
         Blue,
         {".Rr...........", "RrRrBb........"},
         {".Xx...........", "XxXxBb........"},
         1,
         3,
         3,
         1,
         0},
        {"the first clear takes every touching ball of the colour",
         {"RrRrRr........"},
         1,
         Red,
         Blue,
         {".RrBb.........", "RrRrRr........"},
         {".XxBb.........", "XxXxXx........"},
         1,
         4,
         4,
         1,
         0},
        {"a rolled ball clears, and its partner rolls and falls into a chain of two",
         {"....GgBb......", ".RrRrBbGg..Bb."},
         3,
         Red,
         Blue,
         {".....Bb.......", "..RrGgBb......", ".RrRrBbGg..Bb."},
         {".....Bb.......", "..XxGgBb......", ".XxXxBbGg..Bb."},
         2,
         6,
         15,
         1,
         2},
        {"a ball rolls off and stays while its partner's clear sets off a green one",
         {"...........Gg.", "...........Gg.", "Rr.Rr...BbBbGg"},
         7,
         Green,
         Blue,
         {"...........Gg.", ".........BbGg.", "Rr.Rr.GgBbBbGg"},
         {"...........Gg.", ".........XxGg.", "Rr.Rr.GgXxXxGg"},
         2,
         6,
         15,
         0,
         1},
        {"a chain of three, the pair's balls in its first and second clears",
         {"..RrGg........", "RrBbRr........", ".RrGgRrRrGg..."},
         3,
         Green,
         Red,
         {"...Gg.........", "..RrGg........", "RrBbRrRr......", ".RrGgRrRrGg..."},
         {"...Gg.........", "..RrGg........", "RrBbXxXx......", ".RrGgXxXxGg..."},
         3,
         10,
         48,
         2,
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Board well;
        ASSERT_EQ(drawWell(well, c.well), "");
        const Board before(well);
        LandingGuide guide;
        ASSERT_EQ(guide.predict(well, Pair{c.column, 0}, c.left, c.right), 1);
        EXPECT_EQ(showWell(well), showWell(before)) << "the guide changed the well";

        const Outcome predicted = drawGuide(well, guide, c.left, c.right);
        EXPECT_EQ(predicted.landed, showPicture(c.landed));
        EXPECT_EQ(predicted.firstClear, c.firstClear.empty() ? "" : showPicture(c.firstClear));
        EXPECT_EQ(predicted.chain, c.chain);
        EXPECT_EQ(predicted.balls, c.balls);
        EXPECT_EQ(predicted.points, c.points);
        EXPECT_EQ(guide.left.clears, c.leftClears);
        EXPECT_EQ(guide.right.clears, c.rightClears);
        EXPECT_EQ(guide.firstClearBalls,
                  (int)std::count(predicted.firstClear.begin(), predicted.firstClear.end(), 'X'));

        PlayRules rules;
        rules.start(1);
        ASSERT_EQ(drawWell(rules.board, c.well), "");
        rules.pieceColumn = c.column;
        rules.currentLeft = c.left;
        rules.currentRight = c.right;
        expectSame(predicted, landInGame(rules));
        // A ball that stays ends where the guide says, with its colour.
        for (const auto& ball : {std::pair{guide.left, c.left}, std::pair{guide.right, c.right}}) {
            if (ball.first.clears == 0) {
                EXPECT_EQ(rules.board.cell(ball.first.endColumn, ball.first.endRow), ball.second);
            } else {
                EXPECT_EQ(ball.first.endColumn, -1);
            }
        }
    }
}

// A pair that stands where it does not fit has no landing to predict, and the
// guide keeps nothing of an earlier prediction.
TEST(LandingGuide, APairThatDoesNotFitPredictsNothing) {
    Board well;
    ASSERT_EQ(drawWell(well, {"RrRr.........."}), "");
    LandingGuide guide;
    ASSERT_EQ(guide.predict(well, Pair{1, 0}, Red, Blue), 1);
    ASSERT_EQ(guide.chain, 1);
    EXPECT_EQ(guide.predict(well, Pair{0, Board::Rows - 1}, Red, Blue), 0);
    EXPECT_EQ(guide.predict(well, Pair{Board::Columns - 3, 0}, Red, Blue), 0) << "past the wall";
    // Asked again where it fits, nothing of the first answer lingers.
    ASSERT_EQ(guide.predict(well, Pair{6, 0}, Blue, Blue), 1);
    EXPECT_EQ(guide.chain, 0);
    EXPECT_EQ(guide.firstClearBalls, 0);
    EXPECT_EQ(guide.clearsFirst(0, Board::Rows - 1), 0);
    EXPECT_EQ(guide.left.clears, 0);
}

// The column and colour order whose landing the guide says scores most, so
// a game played by it sets off chains.
void chooseBestLanding(PlayRules& rules) {
    LandingGuide guide;
    int best = -1;
    for (int column = 0; column <= Board::Columns - Pair::Cells; ++column) {
        for (int swapped = 0; swapped <= 1; ++swapped) {
            const Pair at{column, rules.pieceRow};
            const int left = swapped ? rules.currentRight : rules.currentLeft;
            const int right = swapped ? rules.currentLeft : rules.currentRight;
            if (guide.predict(rules.board, at, left, right) && guide.points > best) {
                best = guide.points;
                rules.pieceColumn = column;
                if (swapped) {
                    std::swap(rules.currentLeft, rules.currentRight);
                }
            }
        }
    }
}

// Whole seeded games: before every landing the guide predicts for the pair
// where the player put it, and the game then does the same. The pair also
// drops from lower rows, where it was slid after falling. Every other pair
// goes where the guide promises the most, so that many clear.
TEST(LandingGuide, AgreesWithTheGameOverWholeGames) {
    std::mt19937 random(4242u);
    int landings = 0;
    int rolled = 0;
    int cleared = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        PlayRules rules;
        rules.start(seed);
        while (!rules.gameOver && rules.pairsDropped < 60) {
            // Let the pair fall a few rows, then slide it and maybe swap it.
            const int drops = static_cast<int>(random() % 3);
            for (int i = 0; i < drops && rules.piece().canDrop(rules.board); ++i) {
                ++rules.pieceRow;
            }
            if (rules.pairsDropped % 2) {
                chooseBestLanding(rules);
            } else {
                Pair target = rules.piece();
                target.column = static_cast<int>(random() % (Board::Columns - Pair::Cells + 1));
                if (random() % 2) {
                    std::swap(rules.currentLeft, rules.currentRight);
                }
                if (target.fits(rules.board)) {
                    rules.pieceColumn = target.column;
                }
            }
            const Pair target = rules.piece();

            LandingGuide guide;
            ASSERT_EQ(guide.predict(rules.board, target, rules.currentLeft, rules.currentRight), 1);
            const Board well(rules.board);
            const int left = rules.currentLeft;
            const int right = rules.currentRight;
            const Outcome game = landInGame(rules);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", pair " +
                         std::to_string(rules.pairsDropped) + ", well:\n" + showWell(well));
            expectSame(drawGuide(well, guide, left, right), game);
            ++landings;
            rolled += guide.left.column != target.column ||
                      guide.right.column != target.column + Pair::RightBallOffset;
            cleared += guide.chain >= 1;
        }
    }
    // The games must have held what the guide has to get right.
    EXPECT_GT(landings, 1000);
    EXPECT_GT(rolled, 100);
    EXPECT_GT(cleared, 50);
    std::printf("%d landings, %d with a ball rolled, %d clearing\n", landings, rolled, cleared);
}

// Chains are rare in games of five colours. Wells of three colours, built by
// dropping balls one at a time through the board's own steps (a ball that
// would clear is dropped no more), and a pair landing on each at every
// column: the guide and the game agree on each.
TEST(LandingGuide, AgreesWithTheGameOnWellsOfThreeColours) {
    std::mt19937 random(77u);
    int landings = 0;
    int chains = 0;
    int longest = 0;
    for (int well = 0; well < 300; ++well) {
        Board board;
        const int balls = 10 + static_cast<int>(random() % 30);
        for (int i = 0; i < balls; ++i) {
            Board dropped(board);
            dropped.placeBall(static_cast<int>(random() % (Board::Columns - 1)), 0,
                              static_cast<int>(random() % 3), 0);
            while (dropped.step(0)) {
            }
            Board settled(dropped);
            int clears = 0;
            while (settled.step(1)) {
                clears += settled.groupsMarked();
            }
            if (!clears) {
                board = dropped;
            }
        }
        const int left = static_cast<int>(random() % 3);
        const int right = static_cast<int>(random() % 3);
        for (int column = 0; column <= Board::Columns - Pair::Cells; ++column) {
            LandingGuide guide;
            if (!guide.predict(board, Pair{column, 0}, left, right)) {
                continue;
            }
            PlayRules rules;
            rules.start(1);
            rules.board = board;
            rules.pieceColumn = column;
            rules.currentLeft = left;
            rules.currentRight = right;
            SCOPED_TRACE("column " + std::to_string(column) + ", well:\n" + showWell(board));
            expectSame(drawGuide(board, guide, left, right), landInGame(rules));
            ++landings;
            chains += guide.chain >= 2;
            longest = std::max(longest, guide.chain);
        }
    }
    EXPECT_GT(landings, 1000);
    EXPECT_GT(chains, 20);
    EXPECT_GE(longest, 3);
    std::printf("%d landings, %d chains, the longest %d\n", landings, chains, longest);
}
