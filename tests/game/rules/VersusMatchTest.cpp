#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/records/Replay.h"
#include "game/rules/Attack.h"
#include "game/rules/VersusMatch.h"
#include "tests/game/BoardPicture.h"

namespace {

constexpr float Frame = 1.0f / 60.0f;
constexpr uint32_t Seed = 4242;

// A well filled to the top in the entry's columns: the next pair finds no room.
Picture fullColumn() {
    Picture column;
    for (int row = 0; row < Board::Rows; ++row) {
        column.push_back(row % 2 ? "....Rr........" : "....Bb........");
    }
    return column;
}

// Puts a well into a side's game as a landing leaves it: settling.
void settleFrom(VersusMatch& match, int side, const Picture& well) {
    PlayRules& rules = match.rules(side);
    rules.board = Board();
    ASSERT_EQ(drawWell(rules.board, well), "");
    rules.busy = 1;
}

// Updates with nothing held until done() or a limit; answers the updates run.
template <typename Done>
int runUntil(VersusMatch& match, Done done, int limit = 6000) {
    int frames = 0;
    while (!done() && frames < limit) {
        match.update(Frame, ActionSet(), ActionSet());
        ++frames;
    }
    return frames;
}

int voidBalls(const Board& board) {
    int n = 0;
    for (int y = 0; y < Board::Rows; ++y) {
        for (int x = 0; x < Board::Columns; ++x) {
            n += board.cell(x, y) == Attack::VoidColour;
        }
    }
    return n;
}

}  // namespace

// --- who wins ---

// Each game ends when a side's new pair has no room; the other side wins it,
// nobody when both lose in one update; the first to two games wins the match.
TEST(VersusMatch, GamesAndTheMatchGoToWhoeverKeepsRoom) {
    enum Loser { Side0, Side1, Both };
    struct Case {
        const char* name;
        std::vector<Loser> games;
        std::vector<int> results;
        int wins0, wins1;
        int winner;
    };
    const int D = VersusMatch::Draw;
    const Case cases[] = {
        {"side 1 loses twice", {Side1, Side1}, {0, 0}, 2, 0, 0},
        {"side 0 loses twice", {Side0, Side0}, {1, 1}, 0, 2, 1},
        {"one each, then side 0 loses", {Side1, Side0, Side0}, {0, 1, 1}, 1, 2, 1},
        {"a draw counts for nobody", {Both, Side1, Both, Side0, Side1}, {D, 0, D, 1, 0}, 2, 1, 0},
        {"draws alone end no match", {Both, Both, Both}, {D, D, D}, 0, 0, VersusMatch::NoResult},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VersusMatch match;
        match.start(Seed);
        for (size_t g = 0; g < c.games.size(); ++g) {
            SCOPED_TRACE("game " + std::to_string(g));
            ASSERT_EQ(match.gameOver(), 0);
            EXPECT_EQ(match.nextGame(), 0) << "a game on does not end for asking";
            if (c.games[g] != Side1) {
                settleFrom(match, 0, fullColumn());
            }
            if (c.games[g] != Side0) {
                settleFrom(match, 1, fullColumn());
            }
            runUntil(match, [&] { return match.gameOver() != 0; });
            ASSERT_EQ(match.gameOver(), 1);
            const int result = match.gameResult(static_cast<int>(g));
            EXPECT_EQ(result, c.results[g]);
            // Each side hears its own end of the game.
            for (int side = 0; side < 2; ++side) {
                const VersusEvents& events = match.events(side);
                const VersusEventKind expected =
                    result == D
                        ? VersusEventKind::DrawnGame
                        : (result == side ? VersusEventKind::WonGame : VersusEventKind::LostGame);
                EXPECT_EQ(events.countOf(expected), 1) << "side " << side;
            }
            // A finished game stands still.
            const uint64_t well0 = wellDigest(match.rules(0).board);
            const uint64_t well1 = wellDigest(match.rules(1).board);
            match.update(Frame, ActionSet(), ActionSet());
            EXPECT_EQ(match.events(0).size() + match.events(1).size(), 0);
            EXPECT_EQ(wellDigest(match.rules(0).board), well0);
            EXPECT_EQ(wellDigest(match.rules(1).board), well1);
            const bool last = g + 1 == c.games.size();
            if (!last) {
                ASSERT_EQ(match.matchOver(), 0);
                ASSERT_EQ(match.nextGame(), 1);
                EXPECT_EQ(wellDigest(match.rules(0).board), wellDigest(Board()));
            }
        }
        EXPECT_EQ(match.gamesPlayed(), static_cast<int>(c.games.size()));
        EXPECT_EQ(match.gamesWon(0), c.wins0);
        EXPECT_EQ(match.gamesWon(1), c.wins1);
        EXPECT_EQ(match.matchWinner(), c.winner);
        EXPECT_EQ(match.matchOver(), c.winner != VersusMatch::NoResult ? 1 : 0);
        EXPECT_EQ(match.gameResult(static_cast<int>(c.games.size())), VersusMatch::NoResult);
        if (match.matchOver()) {
            EXPECT_EQ(match.nextGame(), 0) << "a match won is over";
            EXPECT_EQ(match.events(c.winner).countOf(VersusEventKind::WonMatch), 0)
                << "heard once, in the update that won it";
        }
    }
}

TEST(VersusMatch, TheMatchIsWonInTheUpdateOfItsLastGame) {
    VersusMatch match;
    match.start(Seed);
    for (int game = 0; game < VersusMatch::GamesToWin; ++game) {
        settleFrom(match, 1, fullColumn());
        runUntil(match, [&] { return match.gameOver() != 0; });
        const int last = game + 1 == VersusMatch::GamesToWin;
        EXPECT_EQ(match.events(0).countOf(VersusEventKind::WonMatch), last);
        EXPECT_EQ(match.events(1).countOf(VersusEventKind::LostMatch), last);
        match.nextGame();
    }
    EXPECT_EQ(match.matchWinner(), 0);
}

// --- what crosses between the wells ---

// A settle's void balls cancel the sender's own pending ones first; the rest
// waits on the other side until that side's pair has landed and settled.
TEST(VersusMatch, SettlesSendCancelAndDropVoidBalls) {
    const Picture chainOfTwo = {"...Bb.........", "...Bb.........", ".Yy.Rr........",
                                ".BbRrRr.......", "GgBbGgYy......"};
    const Picture triangle = {".Rr...........", "RrRr.........."};
    const Picture groupOfFour = {".RrRr.........", "RrRr.........."};
    const Picture voidGroup = {".VvVvVv.......", "VvVvVvVv......"};
    // The chain of two with void balls where its reds were.
    const Picture setOffByVoid = {"...Bb.........", "...Bb.........", ".Yy.Vv........",
                                  ".BbVvVv.......", "GgBbGgYy......"};
    struct Case {
        const char* name;
        Picture well;  // side 0's well, settling
        int pending0, pending1;
        int cancelled, sent;
        int pending0After, pending1After;
        int score;  // side 0's, from the settle
    };
    const int chainSends = Attack::send(17);
    // The four blues at the chain's second link; the three void balls before
    // them count for nothing.
    const int afterVoidSends = Attack::send(4 * 2);
    const Case cases[] = {
        {"a lone triangle sends nothing", triangle, 0, 0, 0, 0, 0, 0, 3},
        {"a lone triangle cancels nothing", triangle, 4, 0, 0, 0, 4, 0, 3},
        {"a group of four", groupOfFour, 0, 2, 0, Attack::send(4), 0, 2 + Attack::send(4), 4},
        {"a chain of two", chainOfTwo, 0, 0, 0, chainSends, 0, chainSends, 17},
        {"a chain cancels what is pending, then sends", chainOfTwo, 5, 1, 5, chainSends - 5, 0,
         chainSends - 5 + 1, 17},
        {"a chain cancels part of a big attack", chainOfTwo, chainSends + 9, 0, chainSends, 0, 9, 0,
         17},
        {"void balls cleared send nothing back", voidGroup, 0, 0, 0, 0, 0, 0, 0},
        {"void balls cleared cancel nothing", voidGroup, 6, 1, 0, 0, 6, 1, 0},
        {"a chain set off by void balls sends for its colours", setOffByVoid, 0, 0, 0,
         afterVoidSends, 0, afterVoidSends, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        VersusMatch match;
        match.start(Seed);
        settleFrom(match, 0, c.well);
        match.rules(0).pendingVoid = c.pending0;
        match.rules(1).pendingVoid = c.pending1;
        int cancelled = 0, sent = 0, received = 0, settled = 0;
        runUntil(match, [&] {
            cancelled += match.events(0).ballsOf(VersusEventKind::Cancelled);
            sent += match.events(0).ballsOf(VersusEventKind::Sent);
            received += match.events(1).ballsOf(VersusEventKind::Received);
            settled = match.rules(0).events().countOf(PlayEventKind::Settled);
            return settled != 0;
        });
        ASSERT_EQ(settled, 1);
        EXPECT_EQ(match.rules(0).score, c.score);
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(sent, c.sent);
        EXPECT_EQ(received, c.sent);
        EXPECT_EQ(match.pendingVoid(0), c.pending0After);
        EXPECT_EQ(match.pendingVoid(1), c.pending1After);
        EXPECT_EQ(match.view(1).own.pendingVoid, c.pending1After) << "the meter a view shows";
        // Side 1's pair has not landed: nothing of it dropped there.
        EXPECT_EQ(voidBalls(match.rules(1).board), 0);
        EXPECT_EQ(match.rules(1).pairsDropped, 0);

        // Side 0's own pending balls, what is left of them, drop as its
        // settle ends: a row at most, and none when all were cancelled.
        int dropped = 0;
        runUntil(match, [&] {
            dropped += match.rules(0).events().countOf(PlayEventKind::VoidDropped)
                           ? match.rules(0).events()[0].balls
                           : 0;
            return !match.rules(0).busy && !match.rules(0).voidDue;
        });
        EXPECT_EQ(dropped, Attack::dropCount(c.pending0After));
        EXPECT_EQ(match.pendingVoid(0), c.pending0After - dropped);

        // Side 1's balls drop once its own pair has landed and settled.
        int dropped1 = 0;
        int landed1 = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            ActionSet down;
            down.add(Action::Down);
            match.update(Frame, ActionSet(), down);
            const PlayEvents& events = match.rules(1).events();
            landed1 += events.countOf(PlayEventKind::Landed);
            for (int i = 0; i < events.size(); ++i) {
                if (events[i].kind == PlayEventKind::VoidDropped) {
                    EXPECT_EQ(landed1, 1) << "only after the landing";
                    dropped1 += events[i].balls;
                }
            }
            if (landed1 && !match.rules(1).busy && !match.rules(1).voidDue) {
                break;
            }
        }
        EXPECT_EQ(landed1, 1);
        EXPECT_EQ(dropped1, Attack::dropCount(c.pending1After));
        EXPECT_EQ(match.pendingVoid(1), c.pending1After - dropped1);
    }
}

// --- one seed decides ---

namespace {

// Scripted hands, different for each side: slides, swaps and drops.
ActionSet handsOf(int side, int frame) {
    ActionSet held;
    const int period = side == 0 ? 37 : 29;
    if (frame % period < 12 && frame % 2 == 0) {
        held.add(side == 0 ? Action::Left : Action::Right);
    }
    if (frame % period > 20) {
        held.add(Action::Down);
    }
    if (frame % (period * 3) == 9) {
        held.add(Action::Swap);
    }
    return held;
}

struct Trace {
    std::vector<uint64_t> states;  // both wells, scores and meters, update by update
    // Each side's pairs, game by game, as they came in.
    std::vector<std::vector<std::vector<int>>> pairs[2];
    std::vector<int> results;
};

Trace playScripted(uint32_t seed, int frames) {
    VersusMatch match;
    match.start(seed);
    Trace trace;
    int seen[2] = {-1, -1};
    for (int frame = 0; frame < frames; ++frame) {
        if (match.gameOver() && !match.nextGame()) {
            break;
        }
        match.update(Frame, handsOf(0, frame), handsOf(1, frame));
        uint64_t state = 0;
        for (int side = 0; side < 2; ++side) {
            const PlayRules& rules = match.rules(side);
            state = state * 1000003u ^ wellDigest(rules.board);
            state = state * 1000003u ^ static_cast<uint64_t>(rules.score);
            state = state * 1000003u ^ static_cast<uint64_t>(rules.pendingVoid);
            const int game = match.gamesPlayed() - match.gameOver();
            const int pairNumber = rules.pairsDropped + 1000 * game;
            if (pairNumber != seen[side] && !rules.busy && !rules.gameOver) {
                seen[side] = pairNumber;
                trace.pairs[side].resize(static_cast<size_t>(game) + 1);
                trace.pairs[side][game].push_back(
                    {rules.currentLeft, rules.currentRight, rules.nextLeft, rules.nextRight});
            }
        }
        trace.states.push_back(state);
    }
    for (int g = 0; g < match.gamesPlayed(); ++g) {
        trace.results.push_back(match.gameResult(g));
    }
    return trace;
}

}  // namespace

TEST(VersusMatch, OneSeedAndTheSameActionsPlayTheSameMatch) {
    constexpr int Frames = 60 * 60 * 4;
    const Trace first = playScripted(Seed, Frames);
    const Trace again = playScripted(Seed, Frames);
    EXPECT_EQ(first.states, again.states);
    EXPECT_EQ(first.results, again.results);
    EXPECT_FALSE(first.results.empty()) << "the scripted hands finish a game";

    const Trace other = playScripted(Seed + 1, Frames);
    EXPECT_NE(first.states, other.states);
}

// Both sides are dealt the same pairs in the same order, however differently
// they play them.
TEST(VersusMatch, BothSidesGetTheSamePairs) {
    const Trace trace = playScripted(Seed, 60 * 60 * 4);
    ASSERT_EQ(trace.pairs[0].size(), trace.pairs[1].size());
    ASSERT_GE(trace.pairs[0].size(), 2u) << "more than one game, each dealt afresh";
    size_t compared = 0;
    for (size_t game = 0; game < trace.pairs[0].size(); ++game) {
        const auto& a = trace.pairs[0][game];
        const auto& b = trace.pairs[1][game];
        // The side that lost first saw fewer of them.
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) {
            EXPECT_EQ(a[i], b[i]) << "game " << game << ", pair " << i;
            ++compared;
        }
    }
    EXPECT_GT(compared, 20u);
    EXPECT_NE(trace.pairs[0][0], trace.pairs[0][1]) << "each game its own pairs";
}
