#include "game/rules/PlayRules.h"

#include <utility>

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
    puzzle = puzzleNext = 0;
    puzzlePairs = PairList();
    // The whole board, not only its cells: a board left between a roll and a
    // fall would settle differently, and a recording must play back the same.
    board = Board();
    happened.clear();
}

// --- one frame ---

void PlayRules::update(float dt, ActionSet held) {
    happened.clear();
    if (gameOver) {
        return;
    }
    if (busy) {
        settle(dt);
    } else {
        control(dt, held);
    }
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
    busy = 1;
    boardStepTimer = 0.0f;
    fallTimer = LandingFallDelay;
    happened.add(PlayEvent{PlayEventKind::Landed, 0, 0, 0});
}

// --- settling ---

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
        const int points = board.clearedCount() * board.chain();
        score += points;
        int balls = 0;
        for (int row = 0; row < Board::Rows; ++row) {
            for (int column = 0; column < Board::Columns; ++column) {
                balls += board.cell(column, row) == Board::Marked;
            }
        }
        happened.add(PlayEvent{PlayEventKind::Matched, balls, board.chain(), points});
        if (board.chain() > longestChain) {
            longestChain = board.chain();
        }
        fallInterval -= FallIntervalStep;
        if (fallInterval < FastestFall) {
            fallInterval = FastestFall;
        }
    } else {
        boardStepTimer = 0.0f;
    }
    if (!busy) {
        bringInNextPair();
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
