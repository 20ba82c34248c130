/*
 * Runs two PlayRules games side by side and scores them as a match. start seeds the match and
 * opens the first game; each update then clears both event lists, steps both games, turns their
 * settle points into void balls and ends the game if either side has lost. Once a game is over,
 * update only clears events until nextGame opens another. The count of finished games ties this
 * together, serving as the next game's number, its place in the results and part of its seed.
 */
#include "game/rules/VersusMatch.h"

#include "game/rules/Attack.h"

int VersusEvents::ballsOf(VersusEventKind kind) const {
    int balls = 0;
    for (int i = 0; i < count; ++i) {
        balls += entries[i].kind == kind ? entries[i].balls : 0;
    }
    return balls;
}

int VersusEvents::countOf(VersusEventKind kind) const {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        n += entries[i].kind == kind;
    }
    return n;
}

namespace {

// Each game of a match deals its own pairs, all from the match's seed.
uint32_t seedOfGame(uint32_t matchSeed, int game) {
    // Widened before the shift so the seed's top bits survive; the low 8 bits are then free for
    // the game number. Seed 1, game 2 gives 258.
    uint64_t stream = (static_cast<uint64_t>(matchSeed) << 8) + static_cast<uint64_t>(game);
    return static_cast<uint32_t>(Attack::nextRandom(&stream) >> 32);
}

VersusView::Side sideOf(const PlayRules& rules) {
    VersusView::Side side;
    side.board = rules.board;
    side.currentLeft = rules.currentLeft;
    side.currentRight = rules.currentRight;
    side.nextLeft = rules.nextLeft;
    side.nextRight = rules.nextRight;
    side.pieceColumn = rules.pieceColumn;
    side.pieceRow = rules.pieceRow;
    // voidDue counts as busy too, so a view does not show the side as free while that flag is set.
    side.busy = rules.busy || rules.voidDue;
    side.gameOver = rules.gameOver;
    side.pendingVoid = rules.pendingVoid;
    side.pairsDropped = rules.pairsDropped;
    return side;
}

}  // namespace

// --- the match ---

void VersusMatch::start(uint32_t seed) {
    matchSeed = seed;
    wins[0] = wins[1] = 0;
    for (int& result : results) {
        result = NoResult;
    }
    played = 0;
    matchSeconds = 0.0f;
    startGame();
}

void VersusMatch::startGame() {
    // endGame has already counted the last game, draws included, so played is the new game's
    // number and the seed changes even after a draw.
    currentSeed = seedOfGame(matchSeed, played);
    players[0].start(currentSeed);
    players[1].start(currentSeed);
    happened[0].clear();
    happened[1].clear();
    currentOver = 0;
    gameSeconds = 0.0f;
}

int VersusMatch::nextGame() {
    if (!currentOver || matchOver()) {
        return 0;
    }
    startGame();
    return 1;
}

// Both sides move in the same update, then both settles' void balls cross:
// neither side's attack of this update can cancel or drop before the
// other's, whichever side is stepped first.
void VersusMatch::update(float dt, ActionSet side0, ActionSet side1) {
    happened[0].clear();
    happened[1].clear();
    if (currentOver) {
        return;
    }
    gameSeconds += dt;
    matchSeconds += dt;
    players[0].update(dt, side0);
    players[1].update(dt, side1);
    exchange(0);
    exchange(1);
    // Checked only after both sides have moved and exchanged, so a loss on both sides is seen as a
    // draw and the last settles still count.
    if (players[0].gameOver || players[1].gameOver) {
        endGame();
    }
}

void VersusMatch::exchange(int side) {
    const PlayEvents& events = players[side].events();
    for (int i = 0; i < events.size(); ++i) {
        if (events[i].kind != PlayEventKind::Settled) {
            continue;
        }
        const int sent = Attack::send(events[i].points);
        if (sent == 0) {
            continue;
        }
        const int before = players[side].pendingVoid;
        // Own pending balls go first and only the rest crosses: with 2 pending, sending 6 records
        // Cancelled 2 and Sent 4.
        const int over = Attack::cancel(sent, &players[side].pendingVoid);
        if (before > players[side].pendingVoid) {
            happened[side].add(
                VersusEvent{VersusEventKind::Cancelled, before - players[side].pendingVoid});
        }
        if (over > 0) {
            players[1 - side].addVoid(over);
            happened[side].add(VersusEvent{VersusEventKind::Sent, over});
            happened[1 - side].add(VersusEvent{VersusEventKind::Received, over});
        }
    }
}

void VersusMatch::endGame() {
    currentOver = 1;
    const int lost0 = players[0].gameOver;
    const int lost1 = players[1].gameOver;
    // The result is the winner's side number, used below as an index; Draw is 2, outside those
    // arrays, so a draw must return before they are reached.
    int result = Draw;
    if (lost0 && !lost1) {
        result = 1;
    } else if (lost1 && !lost0) {
        result = 0;
    }
    if (played < MaxGames) {
        results[played] = result;
    }
    ++played;
    if (result == Draw) {
        happened[0].add(VersusEvent{VersusEventKind::DrawnGame, 0});
        happened[1].add(VersusEvent{VersusEventKind::DrawnGame, 0});
        return;
    }
    ++wins[result];
    happened[result].add(VersusEvent{VersusEventKind::WonGame, 0});
    happened[1 - result].add(VersusEvent{VersusEventKind::LostGame, 0});
    // matchOver reads wins, so the win has to be added first.
    if (matchOver()) {
        happened[result].add(VersusEvent{VersusEventKind::WonMatch, 0});
        happened[1 - result].add(VersusEvent{VersusEventKind::LostMatch, 0});
    }
}

// --- what is seen ---

int VersusMatch::gameResult(int game) const {
    if (game < 0 || game >= played || game >= MaxGames) {
        return NoResult;
    }
    return results[game];
}

int VersusMatch::matchWinner() const {
    if (wins[0] >= GamesToWin) {
        return 0;
    }
    if (wins[1] >= GamesToWin) {
        return 1;
    }
    return NoResult;
}

VersusView VersusMatch::view(int side) const {
    VersusView seen;
    seen.own = sideOf(players[side & 1]);
    seen.other = sideOf(players[1 - (side & 1)]);
    // played already includes a game that has just ended; taking one off keeps its number, 0 for
    // the first game, until nextGame.
    seen.gameNumber = played - (currentOver ? 1 : 0);
    return seen;
}
