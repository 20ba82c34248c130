#include "game/rules/PlayRules.h"

#include <utility>

#include "game/rules/Attack.h"
#include "game/rules/KeyRepeat.h"

int PlayEvents::countOf(PlayEventKind kind) const {
    int n = 0;
    for (int i = 0; i < count; ++i) {
        n += entries[i].kind == kind;
    }
    return n;
}

// --- starting ---

void PlayRules::resetPiecePosition() {
    pieceColumn = Pair::StartColumn;
    pieceRow = Pair::StartRow;
    repeatTimer = 0.0f;
}

void PlayRules::start(uint32_t seed) {
    pairColours.reseed(seed);
    resetPiecePosition();
    currentLeft = pairColours.next();
    currentRight = pairColours.next();
    nextLeft = pairColours.next();
    nextRight = pairColours.next();
    swapLatch = moveLatch = busy = gameOver = 0;
    boardStepTimer = fallTimer = 0.0f;
    fallInterval = StartFallInterval;
    score = 0;
    pairsDropped = longestChain = 0;
    timeLimited = timeUp = 0;
    timeLeft = 0.0f;
    pendingVoid = voidDue = voidRowDropped = 0;
    settleBalls = settleChain = settlePoints = 0;
    // Both players of a match start from one seed, so void balls sent alike
    // come into the same places on both sides. The constant only keeps this
    // stream apart from the colours'.
    voidPlaces = static_cast<uint64_t>(seed) ^ 0x5DEECE66Dull;
    puzzle = puzzleNext = 0;
    puzzlePairs = PairList();
    // The whole board, not only its cells: a board left between a roll and a
    // fall would settle differently, and a recording must play back the same.
    board = Board();
    happened.clear();
}

void PlayRules::startTimeAttack(uint32_t seed) {
    start(seed);
    timeLimited = 1;
    timeLeft = TimeAttackLength;
}

// --- one frame ---

void PlayRules::update(float dt, ActionSet held) {
    happened.clear();
    if (gameOver) {
        return;
    }
    if (timeLimited) {
        runClock(dt);
        if (gameOver) {
            return;
        }
    }
    if (voidDue) {
        dropVoid();
    } else if (busy) {
        settle(dt);
    } else {
        control(dt, held);
    }
}

// The clock runs first: the update that takes it to 0 moves nothing more,
// so a game ends at its length whatever the well was doing.
void PlayRules::runClock(float dt) {
    timeLeft -= dt;
    if (timeLeft > 0.0f) {
        return;
    }
    timeLeft = 0.0f;
    timeUp = 1;
    gameOver = 1;
    happened.add(PlayEvent{PlayEventKind::GameOver, 0, 0, 0});
}

// --- the player's control ---

void PlayRules::control(float dt, ActionSet held) {
    if (held.has(Action::Swap)) {
        if (!swapLatch) {
            std::swap(currentLeft, currentRight);
        }
        swapLatch = 1;
    } else {
        swapLatch = 0;
    }

    fallTimer += dt;
    KeyRepeat::Held moveHeld;
    moveHeld.left = held.has(Action::Left);
    moveHeld.right = held.has(Action::Right);
    moveHeld.down = held.has(Action::Down);

    // The latch and the timer stay fields of their own, read by tests and
    // reset on starting and on each new pair.
    KeyRepeat repeat;
    repeat.latch = moveLatch;
    repeat.timer = repeatTimer;
    KeyRepeat::Moves moves = repeat.step(moveHeld, fallTimer > fallInterval, dt);
    moveLatch = repeat.latch;
    repeatTimer = repeat.timer;

    if (moves.slide != 0 && piece().canSlide(board, moves.slide)) {
        pieceColumn += moves.slide;
    }
    if (moves.drop) {
        if (piece().canDrop(board)) {
            ++pieceRow;
            fallTimer = 0.0f;
        } else {
            landPair();
        }
    }
}

// Both balls go into the well where they are; the board then lets an
// unsupported one fall (pairs split on landing).
void PlayRules::landPair() {
    piece().land(board, currentLeft, currentRight);
    ++pairsDropped;
    voidRowDropped = 0;
    busy = 1;
    boardStepTimer = 0.0f;
    fallTimer = LandingFallDelay;
    happened.add(PlayEvent{PlayEventKind::Landed, 0, 0, 0});
}

// --- settling ---

int PlayRules::matchPoints(const Board& board) {
    return (board.clearedCount() - board.clearedOf(Attack::VoidColour)) * board.chain();
}

// One board step at most per update. Marked balls stay in the well until the
// Clear step, so the screen finds them there after a Matched event.
void PlayRules::settle(float dt) {
    boardStepTimer += dt;
    if (!(boardStepTimer > BoardStepPause)) {
        return;
    }
    busy = board.step(1);
    if (board.ballsFell() == 1) {
        happened.add(PlayEvent{PlayEventKind::BallsFell, 0, 0, 0});
    }
    if (board.groupsMarked() == 1) {
        boardStepTimer = MatchPause;
        const int points = matchPoints(board);
        score += points;
        int balls = 0;
        for (int row = 0; row < Board::Rows; ++row) {
            for (int column = 0; column < Board::Columns; ++column) {
                balls += board.cell(column, row) == Board::Marked;
            }
        }
        happened.add(PlayEvent{PlayEventKind::Matched, balls, board.chain(), points});
        settleBalls += balls;
        settlePoints += points;
        if (board.chain() > longestChain) {
            longestChain = board.chain();
        }
        if (board.chain() > settleChain) {
            settleChain = board.chain();
        }
        fallInterval -= FallIntervalStep;
        if (fallInterval < FastestFall) {
            fallInterval = FastestFall;
        }
    } else {
        boardStepTimer = 0.0f;
    }
    if (!busy) {
        endSettle();
    }
}

// The settle's sums go out before anything else happens, so a match can let
// what this player sends cancel its pending balls before any of them drop:
// the drop waits for the next update.
void PlayRules::endSettle() {
    happened.add(PlayEvent{PlayEventKind::Settled, settleBalls, settleChain, settlePoints});
    settleBalls = settleChain = settlePoints = 0;
    if (pendingVoid > 0 && !voidRowDropped) {
        voidDue = 1;
    } else {
        bringInNextPair();
    }
}

void PlayRules::dropVoid() {
    voidDue = 0;
    voidRowDropped = 1;
    const int placed = Attack::place(board, pendingVoid, &voidPlaces);
    pendingVoid -= placed;
    if (placed == 0) {
        bringInNextPair();
        return;
    }
    happened.add(PlayEvent{PlayEventKind::VoidDropped, placed, 0, 0});
    busy = 1;
    boardStepTimer = 0.0f;
}

void PlayRules::addVoid(int balls) {
    if (balls > 0) {
        pendingVoid += balls;
    }
}

void PlayRules::bringInNextPair() {
    resetPiecePosition();
    if (Pair::topBlocked(board) || puzzleOver()) {
        gameOver = 1;
    }
    currentLeft = gameOver && puzzle ? PairList::NoColour : nextLeft;
    currentRight = gameOver && puzzle ? PairList::NoColour : nextRight;
    dealNextPair();
    if (gameOver) {
        happened.add(PlayEvent{PlayEventKind::GameOver, 0, 0, 0});
    }
}
