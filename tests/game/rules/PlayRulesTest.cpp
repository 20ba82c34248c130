#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "core/ActionSet.h"
#include "game/records/Replay.h"
#include "game/rules/PlayRules.h"
#include "tests/game/BoardPicture.h"

namespace {

constexpr float Frame = 1.0f / 64.0f;

ActionSet held(std::initializer_list<Action> actions) {
    ActionSet set;
    for (Action a : actions) {
        set.add(a);
    }
    return set;
}

// An event as text, so a failing case prints what happened.
std::string describe(const PlayEvent& e) {
    std::ostringstream out;
    switch (e.kind) {
        case PlayEventKind::Landed:
            out << "landed";
            break;
        case PlayEventKind::BallsFell:
            out << "fell";
            break;
        case PlayEventKind::Matched:
            out << "matched " << e.balls << " at chain " << e.chain << " for " << e.points;
            break;
        case PlayEventKind::GameOver:
            out << "game over";
            break;
        case PlayEventKind::Settled:
            out << "settled " << e.balls << " at chain " << e.chain << " for " << e.points;
            break;
        case PlayEventKind::VoidDropped:
            out << "void " << e.balls;
            break;
    }
    return out.str();
}

// Every event of a run, one a line, each with the frame it came in.
struct Log {
    std::vector<std::string> lines;
    void add(int frame, const PlayEvents& events) {
        for (int i = 0; i < events.size(); ++i) {
            lines.push_back(std::to_string(frame) + " " + describe(events[i]));
        }
    }
};

// The events of a run without their frames, and without the falls, which
// the board's own tests count.
std::vector<std::string> withoutFalls(const std::vector<PlayEvent>& all) {
    std::vector<std::string> kept;
    for (const PlayEvent& e : all) {
        if (e.kind != PlayEventKind::BallsFell) {
            kept.push_back(describe(e));
        }
    }
    return kept;
}

}  // namespace

// A well drawn as text settles from the state a landing leaves: each case
// says what the settling reports, in order, and the score it comes to.
TEST(PlayRules, SettlingReportsFallsMatchesAndGameOver) {
    struct Case {
        const char* name;
        Picture well;
        int falls;  // 1: at least one step in which balls fell
        std::vector<std::string> events;
        int score;
        int longestChain;
    };
    Picture column;
    for (int row = 0; row < Board::Rows; ++row) {
        column.push_back(row % 2 ? "....Rr........" : "....Bb........");
    }
    const Case cases[] = {
        {"a triangle of one colour clears with its group",
         {".Rr...........", "RrRr.........."},
         0,
         {"matched 3 at chain 1 for 3", "settled 3 at chain 1 for 3"},
         3,
         1},
        {"a loose ball falls onto a triangle first",
         {".Rr...........", "..............", "RrRr.........."},
         1,
         {"matched 3 at chain 1 for 3", "settled 3 at chain 1 for 3"},
         3,
         1},
        {"two triangles in one step are one match",
         {".Rr......Gg...", "RrRr....GgGg.."},
         0,
         {"matched 6 at chain 1 for 6", "settled 6 at chain 1 for 6"},
         6,
         1},
        {"a cleared triangle lets a blue group form: chain 2 counts the chain's balls twice",
         {"...Bb.........", "...Bb.........", ".Yy.Rr........", ".BbRrRr.......", "GgBbGgYy......"},
         1,
         {"matched 3 at chain 1 for 3", "matched 4 at chain 2 for 14",
          "settled 7 at chain 2 for 17"},
         17,
         2},
        {"a well filled to the top ends the game",
         column,
         0,
         {"settled 0 at chain 0 for 0", "game over"},
         0,
         0},
        {"void balls in a triangle clear like any colour, but score nothing",
         {".Vv...........", "VvVv.........."},
         0,
         {"matched 3 at chain 1 for 0", "settled 3 at chain 1 for 0"},
         0,
         1},
        {"a big group of void balls scores nothing either",
         {".VvVvVv.......", "VvVvVvVv......"},
         0,
         {"matched 7 at chain 1 for 0", "settled 7 at chain 1 for 0"},
         0,
         1},
        {"a void and a red triangle in one step: the reds score",
         {".Rr......Vv...", "RrRr....VvVv.."},
         0,
         {"matched 6 at chain 1 for 3", "settled 6 at chain 1 for 3"},
         3,
         1},
        {"void balls set off a chain: the blues after them score at chain 2",
         {"...Bb.........", "...Bb.........", ".Yy.Vv........", ".BbVvVv.......", "GgBbGgYy......"},
         1,
         {"matched 3 at chain 1 for 0", "matched 4 at chain 2 for 8", "settled 7 at chain 2 for 8"},
         8,
         2},
        {"void balls go on with a chain: the reds before them count again at chain 2",
         {"...Vv.........", "...Vv.........", ".Yy.Rr........", ".VvRrRr.......", "GgVvGgYy......"},
         1,
         {"matched 3 at chain 1 for 3", "matched 4 at chain 2 for 6", "settled 7 at chain 2 for 9"},
         9,
         2},
        {"a void ball matches no colour",
         {".Rr...........", "RrVv.........."},
         0,
         {"settled 0 at chain 0 for 0"},
         0,
         0},
        {"balls that match nothing only settle",
         {"RrBbRr........"},
         0,
         {"settled 0 at chain 0 for 0"},
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayRules rules;
        rules.start(3);
        ASSERT_EQ(drawWell(rules.board, c.well), "");
        rules.busy = 1;  // as a landing leaves it
        std::vector<PlayEvent> all;
        int fell = 0;
        for (int frame = 0; frame < 4000 && rules.busy && !rules.gameOver; ++frame) {
            // Actions held while the well settles change nothing.
            rules.update(Frame, held({Action::Left, Action::Swap, Action::Down}));
            for (int i = 0; i < rules.events().size(); ++i) {
                all.push_back(rules.events()[i]);
                fell |= rules.events()[i].kind == PlayEventKind::BallsFell;
            }
        }
        EXPECT_EQ(rules.busy, 0) << showWell(rules.board);
        EXPECT_EQ(fell, c.falls);
        EXPECT_EQ(withoutFalls(all), c.events);
        EXPECT_EQ(rules.score, c.score);
        EXPECT_EQ(rules.longestChain, c.longestChain);
        EXPECT_EQ(rules.gameOver, c.events.back() == "game over" ? 1 : 0);
        // A finished game stands still and reports nothing more.
        if (rules.gameOver) {
            const uint64_t well = wellDigest(rules.board);
            rules.update(Frame, held({Action::Down}));
            EXPECT_EQ(rules.events().size(), 0);
            EXPECT_EQ(wellDigest(rules.board), well);
        }
    }
}

// The player's part: a landing is reported once, as the pair goes in.
TEST(PlayRules, HoldingDownLandsThePairOnceAndSwapActsOncePerPress) {
    PlayRules rules;
    rules.start(11);
    const int left = rules.currentLeft;
    const int right = rules.currentRight;
    rules.update(Frame, held({Action::Swap}));
    EXPECT_EQ(rules.currentLeft, right);
    EXPECT_EQ(rules.currentRight, left);
    rules.update(Frame, held({Action::Swap}));
    EXPECT_EQ(rules.currentLeft, right) << "held, Swap acts once";
    rules.update(Frame, ActionSet());
    rules.update(Frame, held({Action::Swap}));
    EXPECT_EQ(rules.currentLeft, left) << "pressed again, it swaps back";

    int landings = 0;
    int frames = 0;
    for (; frames < 2000 && !rules.busy; ++frames) {
        rules.update(Frame, held({Action::Down}));
        landings += rules.events().countOf(PlayEventKind::Landed);
        EXPECT_EQ(rules.events().countOf(PlayEventKind::Matched), 0);
    }
    EXPECT_EQ(landings, 1);
    EXPECT_EQ(rules.pairsDropped, 1);
    EXPECT_EQ(rules.pieceRow, Board::Rows - 1) << "Down takes the pair to the floor";
    EXPECT_EQ(rules.board.cell(rules.pieceColumn, Board::Rows - 1), left);
    EXPECT_EQ(rules.fallTimer, PlayRules::LandingFallDelay);
}

namespace {

// A scripted player: what it holds at each frame.
using Script = std::function<ActionSet(int frame)>;

struct GameRun {
    Log log;
    int score = 0;
    uint64_t well = 0;
    int pairsDropped = 0;
    int gameOver = 0;
};

void finish(const PlayRules& rules, GameRun* run) {
    run->score = rules.score;
    run->well = wellDigest(rules.board);
    run->pairsDropped = rules.pairsDropped;
    run->gameOver = rules.gameOver;
}

constexpr int Frames = 60 * 64;  // a minute of play
constexpr uint32_t Seed = 2024;

// Drops each pair after sliding it a few columns left, swapping every
// other pair: a heap on the left.
ActionSet leftPlayer(int frame) {
    ActionSet set;
    set.add(Action::Down);
    if (frame % 90 < 12) {
        set.add(Action::Left);
    }
    if (frame % 180 == 5) {
        set.add(Action::Swap);
    }
    return set;
}

// Slides right and lets the timed fall bring some pairs down.
ActionSet rightPlayer(int frame) {
    ActionSet set;
    if (frame % 70 < 20) {
        set.add(Action::Right);
    }
    if (frame % 140 > 100) {
        set.add(Action::Down);
    }
    if (frame % 50 == 7) {
        set.add(Action::Swap);
    }
    return set;
}

GameRun playAlone(const Script& script) {
    PlayRules rules;
    rules.start(Seed);
    GameRun run;
    for (int frame = 0; frame < Frames; ++frame) {
        rules.update(Frame, script(frame));
        run.log.add(frame, rules.events());
    }
    finish(rules, &run);
    return run;
}

}  // namespace

// Two games from one seed, stepped in turn in one process, each with its own
// player: each ends exactly as it does alone, so they share nothing.
TEST(PlayRules, TwoGamesSideBySideShareNoState) {
    const GameRun leftAlone = playAlone(leftPlayer);
    const GameRun rightAlone = playAlone(rightPlayer);

    PlayRules left;
    PlayRules right;
    left.start(Seed);
    right.start(Seed);
    GameRun leftTogether;
    GameRun rightTogether;
    for (int frame = 0; frame < Frames; ++frame) {
        left.update(Frame, leftPlayer(frame));
        right.update(Frame, rightPlayer(frame));
        leftTogether.log.add(frame, left.events());
        rightTogether.log.add(frame, right.events());
    }
    finish(left, &leftTogether);
    finish(right, &rightTogether);

    for (const auto& pair :
         {std::make_pair(&leftAlone, &leftTogether), std::make_pair(&rightAlone, &rightTogether)}) {
        const GameRun& alone = *pair.first;
        const GameRun& together = *pair.second;
        EXPECT_EQ(together.score, alone.score);
        EXPECT_EQ(together.well, alone.well);
        EXPECT_EQ(together.pairsDropped, alone.pairsDropped);
        EXPECT_EQ(together.gameOver, alone.gameOver);
        EXPECT_EQ(together.log.lines, alone.log.lines);
    }
    // Two different games, or sharing would not show.
    EXPECT_NE(leftAlone.log.lines, rightAlone.log.lines);
    EXPECT_NE(leftAlone.well, rightAlone.well);
    EXPECT_GT(leftAlone.pairsDropped, 3);
    EXPECT_GT(rightAlone.pairsDropped, 3);
}

// Void balls sent in a versus match wait while a pair falls and drop a row at
// most once that pair has landed and its settle has ended; the next pair
// comes only after they have settled too. With none pending, the next pair
// comes in the update the settle ends, as it always has.
TEST(PlayRules, PendingVoidBallsDropARowAfterEachLanding) {
    struct Case {
        const char* name;
        int pending;
        // Per landing: what the player's game reports from the landing to the
        // next pair, without falls and matches.
        std::vector<std::vector<std::string>> landings;
        int pendingAfter;
    };
    const std::vector<std::string> alone = {"landed", "settled 0 at chain 0 for 0"};
    const Case cases[] = {
        {"none pending: the next pair comes as the settle ends", 0, {alone, alone}, 0},
        {"three: all after the first landing",
         3,
         {{"landed", "settled 0 at chain 0 for 0", "void 3", "settled 0 at chain 0 for 0"}, alone},
         0},
        {"ten: a row, then the rest",
         10,
         {{"landed", "settled 0 at chain 0 for 0", "void 7", "settled 0 at chain 0 for 0"},
          {"landed", "settled 0 at chain 0 for 0", "void 3", "settled 0 at chain 0 for 0"},
          alone},
         0},
        {"twenty: a row a landing",
         20,
         {{"landed", "settled 0 at chain 0 for 0", "void 7", "settled 0 at chain 0 for 0"}},
         13},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayRules rules;
        rules.start(Seed);
        rules.addVoid(c.pending);
        EXPECT_EQ(rules.pendingVoid, c.pending);
        int column = 0;
        for (const std::vector<std::string>& expected : c.landings) {
            // Each pair to a column of its own, so no colours meet.
            const int target = column;
            column += 4;
            std::vector<std::string> got;
            int landed = 0;
            int rowsDropped = 0;
            for (int frame = 0; frame < 4000; ++frame) {
                const bool falling = !rules.busy && !rules.voidDue;
                ActionSet keys;
                if (falling && !landed && frame % 2 == 0) {
                    keys.add(rules.pieceColumn > target ? Action::Left : Action::Down);
                }
                const uint64_t before = wellDigest(rules.board);
                rules.update(Frame, keys);
                for (int i = 0; i < rules.events().size(); ++i) {
                    const PlayEvent& e = rules.events()[i];
                    if (e.kind == PlayEventKind::Landed) {
                        landed = 1;
                    }
                    rowsDropped += e.kind == PlayEventKind::VoidDropped;
                    if (e.kind != PlayEventKind::BallsFell && e.kind != PlayEventKind::Matched) {
                        got.push_back(describe(e));
                    }
                }
                if (falling && !landed) {
                    EXPECT_EQ(wellDigest(rules.board), before) << "the well moved under a pair";
                }
                if (landed && !rules.busy && !rules.voidDue) {
                    break;  // the next pair is in
                }
            }
            EXPECT_EQ(got, expected);
            EXPECT_LE(rowsDropped, 1) << "one row a landing";
            EXPECT_EQ(rules.pieceRow, Pair::StartRow);
            EXPECT_EQ(rules.pieceColumn, Pair::StartColumn);
        }
        EXPECT_EQ(rules.pendingVoid, c.pendingAfter);
        EXPECT_EQ(rules.gameOver, 0);
    }
}

// --- time attack ---

namespace {

// 1 when a ball stands in the top four rows: the test empties the well then,
// between landings, so that only the clock can end a long game.
int nearlyFull(const Board& board) {
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < Board::Columns; ++column) {
            if (Board::isBall(board.cell(column, row))) {
                return 1;
            }
        }
    }
    return 0;
}

}  // namespace

// A time-attack game runs on the dt it is given: it ends in the update that
// takes its clock to 0, or earlier when the well fills, and until then it is
// the endless game of the same seed and actions, speed-up included. Each
// case plays both side by side and checks them frame by frame.
TEST(PlayRules, TimeAttackEndsWhenItsClockRunsOut) {
    struct Case {
        const char* name;
        std::vector<float> dts;  // repeated in turn
        int player;              // 0 idle, 1 Down held, 2 each pair aimed and dropped
        int keepRoom;            // the test empties a nearly full well
        int idleFrames;          // first updates with dt 0 (a stilled frame)
        int expectTimeUp;
        double endsAt;     // seconds of dt given when it ends; 0: before the clock
        double tolerance;  // one frame for dts that are not exact in binary
    };
    const Case cases[] = {
        {"quarter seconds end at 180 s exactly", {0.25f}, 2, 1, 0, 1, 180.0, 0.0},
        {"frames of 1/64 s end at 180 s exactly", {Frame}, 2, 1, 0, 1, 180.0, 0.0},
        {"uneven frames of 1/32 and 3/64 s", {1.0f / 32.0f, 3.0f / 64.0f}, 2, 1, 0, 1, 180.0, 0.0},
        {"frames of 1/60 s end within a frame", {1.0f / 60.0f}, 2, 1, 0, 1, 180.0, 1.0 / 60.0},
        {"zero-dt updates leave the clock as it was", {0.5f}, 2, 1, 5000, 1, 180.0, 0.0},
        {"a full well ends it early", {Frame}, 1, 0, 0, 0, 0.0, 0.0},
        {"an idle well fills before the clock", {Frame}, 0, 0, 0, 0, 0.0, 0.0},
    };
    int allMatches = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayRules timed;
        PlayRules endless;
        timed.startTimeAttack(Seed);
        endless.start(Seed);
        ASSERT_EQ(1, timed.timeLimited);
        ASSERT_EQ(PlayRules::TimeAttackLength, timed.timeLeft);
        // What the player holds, from the game as it stands (both games
        // stand alike until the end).
        auto actionsFor = [&c](const PlayRules& game) {
            if (c.player == 0) {
                return ActionSet();
            }
            if (c.player == 1) {
                return held({Action::Down});
            }
            // Each pair to a column of its own, then down.
            const int target = (game.pairsDropped * 5) % 13;
            if (game.pieceColumn > target) {
                return held({Action::Left});
            }
            if (game.pieceColumn < target) {
                return held({Action::Right});
            }
            return held({Action::Down});
        };
        ActionSet actions = actionsFor(timed);
        double given = 0.0;
        int matches = 0;
        int frame = 0;
        for (; frame < c.idleFrames; ++frame) {
            timed.update(0.0f, actions);
            endless.update(0.0f, actions);
        }
        EXPECT_EQ(PlayRules::TimeAttackLength, timed.timeLeft);
        const int limit = 2000000;
        for (int n = 0; !timed.gameOver && n < limit; ++n, ++frame) {
            const float dt = c.dts[static_cast<size_t>(n) % c.dts.size()];
            const float before = timed.timeLeft;
            actions = actionsFor(timed);
            timed.update(dt, actions);
            endless.update(dt, actions);
            given += dt;
            matches += timed.events().countOf(PlayEventKind::Matched);
            if (timed.timeUp) {
                // Only the game over: the last update moved nothing else.
                ASSERT_EQ(1, timed.events().size());
                ASSERT_EQ(PlayEventKind::GameOver, timed.events()[0].kind);
                EXPECT_LE(before, dt);
                break;
            }
            // Until the end the clock changes nothing of the game.
            ASSERT_EQ(endless.gameOver, timed.gameOver) << "frame " << frame;
            ASSERT_EQ(endless.score, timed.score) << "frame " << frame;
            ASSERT_EQ(endless.fallInterval, timed.fallInterval) << "frame " << frame;
            ASSERT_EQ(endless.pieceRow, timed.pieceRow) << "frame " << frame;
            ASSERT_EQ(wellDigest(endless.board), wellDigest(timed.board)) << "frame " << frame;
            ASSERT_GT(timed.timeLeft, 0.0f);
            if (c.keepRoom && !timed.busy && nearlyFull(timed.board)) {
                timed.board = Board();
                endless.board = Board();
            }
        }
        EXPECT_EQ(1, timed.gameOver);
        EXPECT_EQ(c.expectTimeUp, timed.timeUp);
        if (c.expectTimeUp) {
            EXPECT_EQ(0.0f, timed.timeLeft);
            EXPECT_NEAR(c.endsAt, given, c.tolerance);
            // The speed-up of the endless game went on all along.
            allMatches += matches;
            EXPECT_FLOAT_EQ(PlayRules::StartFallInterval -
                                static_cast<float>(matches) * PlayRules::FallIntervalStep,
                            timed.fallInterval);
        } else {
            EXPECT_LT(given, 180.0);
            EXPECT_NEAR(PlayRules::TimeAttackLength - given, timed.timeLeft, 0.01);
            EXPECT_EQ(1, endless.gameOver) << "the endless game ended the same update";
        }
        // Nothing changes after the end, the clock included.
        const float left = timed.timeLeft;
        timed.update(1.0f, actions);
        EXPECT_EQ(left, timed.timeLeft);
        EXPECT_EQ(0, timed.events().size());
    }
    EXPECT_GT(allMatches, 0) << "games that speed up, or the speed-up is not checked";
}

// An endless game has no clock, however long it is given.
TEST(PlayRules, EndlessGameHasNoClock) {
    PlayRules rules;
    rules.startTimeAttack(Seed);
    rules.start(Seed);  // a new endless game forgets the clock
    for (int frame = 0; frame < 200 * 64 && !rules.gameOver; ++frame) {
        rules.update(Frame, ActionSet());
        if (!rules.busy && nearlyFull(rules.board)) {
            rules.board = Board();
        }
    }
    EXPECT_EQ(0, rules.gameOver);
    EXPECT_EQ(0, rules.timeLimited);
    EXPECT_EQ(0, rules.timeUp);
}
