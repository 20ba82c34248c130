#include "game/opponent/ComputerPlayer.h"

#include <algorithm>

#include "game/rules/Attack.h"

// --- the levels ---

// Each level differs from the one below in several ways at once: how far it
// looks, how much of the well its judgement weighs and how blurred it is, how
// fast its hands are and how often they slip. versus_bench plays them against
// each other and against a player who presses nothing; each wins most
// matches against the level below, and nearly all against nobody at the keys.

ComputerStyle ComputerPlayer::styleOf(int level) {
    ComputerStyle style;
    switch (std::clamp(level, 1, Levels)) {
        case 1:
            // Looks at its own pair, judges roughly and slowly, and one pair in
            // four goes somewhere else.
            style.lookAhead = 1;
            style.thinkTime = 0.9f;
            style.tapInterval = 0.25f;
            style.holdsDown = 0;
            style.mistakes = 0.25f;
            style.judgement = Judgement{1.0f, 0.5f, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f, 6.0f};
            break;
        case 2:
            // Looks at the next pair after its two best landings, judged
            // with the entry's room, links and pending balls in mind, with a
            // blur; one pair in ten slips.
            style.lookAhead = 2;
            style.beam = 2;
            style.thinkTime = 0.6f;
            style.tapInterval = 0.18f;
            style.holdsDown = 0;
            style.mistakes = 0.1f;
            style.judgement = Judgement{2.0f, 0.5f, 1.0f, 2.0f, 0.1f, 0.5f, 0.5f, 3.0f};
            break;
        case 3:
            // Looks at the next pair after its three best landings.
            style.lookAhead = 2;
            style.beam = 3;
            style.thinkTime = 0.45f;
            style.tapInterval = 0.14f;
            style.holdsDown = 1;
            style.mistakes = 0.05f;
            style.judgement = Judgement{3.0f, 0.5f, 1.0f, 4.0f, 0.2f, 1.0f, 1.0f, 2.0f};
            break;
        case 4:
            style.lookAhead = 2;
            style.beam = 5;
            style.thinkTime = 0.3f;
            style.tapInterval = 0.11f;
            style.holdsDown = 1;
            style.mistakes = 0.02f;
            style.judgement = Judgement{3.0f, 0.5f, 1.0f, 4.0f, 0.2f, 1.0f, 1.0f, 1.0f};
            break;
        default:
            // Ten landings looked at again with the next pair, a clear
            // judgement that values touching balls of one colour more (the
            // groups chains are built from), quick hands that never slip.
            style.lookAhead = 2;
            style.beam = 10;
            style.thinkTime = 0.15f;
            style.tapInterval = 0.08f;
            style.holdsDown = 1;
            style.mistakes = 0.0f;
            style.judgement = Judgement{3.0f, 0.5f, 1.0f, 4.0f, 0.2f, 1.5f, 1.0f, 0.0f};
            break;
    }
    return style;
}

void ComputerPlayer::start(int level, uint32_t seed) {
    start(styleOf(level), seed);
}

void ComputerPlayer::start(const ComputerStyle& chosen, uint32_t seed) {
    style = chosen;
    // Apart from every stream of the match, though it may share its seed.
    stream = (static_cast<uint64_t>(seed) << 1) ^ 0xC0FFEE123ull;
    phase = Waiting;
    goal = Placement{};
    hurry = 1;
    seenPairs = seenGame = -1;
    thinkClock = tapClock = 0.0f;
    released = 1;
    decisionCount = landingCount = 0;
}

uint64_t ComputerPlayer::nextRandom() {
    return Attack::nextRandom(&stream);
}

// --- one frame ---

void ComputerPlayer::beginSearch(const VersusView::Side& own, int pendingVoid) {
    MoveSearch::Input input;
    input.board = own.board;
    input.left = own.currentLeft;
    input.right = own.currentRight;
    input.nextLeft = own.nextLeft;
    input.nextRight = own.nextRight;
    input.column = own.pieceColumn;
    input.row = own.pieceRow;
    input.pendingVoid = pendingVoid;
    search.begin(input, style.lookAhead, style.beam, style.judgement, nextRandom());
    phase = Thinking;
}

// Down is pressed for a pair that scores, or while the well has room. A pair
// hurried into a crowded well to clear nothing only brings the top, and the
// next row of any pending void balls, nearer sooner: left to fall by itself
// it lands as it would, later. Crowded is anywhere above Safe, not only at
// the entry: a well full at its sides has only the entry left to fill.
int ComputerPlayer::worthHurrying(const VersusView::Side& own) const {
    if (MoveSearch::height(own.board) <= MoveSearch::Safe) {
        return 1;
    }
    MoveSearch::Landing landing;
    if (!MoveSearch::land(own.board, goal, own.pieceRow, &landing)) {
        return 1;
    }
    return landing.points > 0;
}

ActionSet ComputerPlayer::press(Action action) {
    ActionSet held;
    held.add(action);
    tapClock = 0.0f;
    released = 0;
    return held;
}

ActionSet ComputerPlayer::update(float dt, const VersusView& view) {
    const VersusView::Side& own = view.own;
    if (own.gameOver || own.busy) {
        phase = Waiting;
        return ActionSet();
    }
    // A pair not seen before: a landing or a new game since the last one.
    if (phase == Waiting || own.pairsDropped != seenPairs || view.gameNumber != seenGame) {
        seenPairs = own.pairsDropped;
        seenGame = view.gameNumber;
        thinkClock = 0.0f;
        tapClock = style.tapInterval;
        released = 1;
        beginSearch(own, own.pendingVoid);
    }
    thinkClock += dt;
    tapClock += dt;

    if (phase == Thinking) {
        const int before = search.simulated();
        search.work(style.landingsPerUpdate);
        landingCount += search.simulated() - before;
        if (!search.done() || thinkClock < style.thinkTime) {
            return ActionSet();
        }
        goal = search.best();
        if (style.mistakes > 0.0f) {
            const float roll = static_cast<float>(nextRandom() >> 40) / 16777216.0f;
            if (roll < style.mistakes) {
                Placement places[MoveSearch::MaxPlacements];
                const int count = search.reachable(places, MoveSearch::MaxPlacements);
                if (count > 0) {
                    goal = places[nextRandom() % static_cast<uint64_t>(count)];
                }
            }
        }
        hurry = worthHurrying(own);
        ++decisionCount;
        phase = Moving;
    }

    // Moving: a tapped key is held one frame and let go for at least one, as
    // a key must be for the next press to act.
    if (!released) {
        released = 1;
        return ActionSet();
    }
    const Pair pair{own.pieceColumn, own.pieceRow};
    const bool ordered = own.currentLeft == goal.left && own.currentRight == goal.right;
    const bool inPlace = own.pieceColumn == goal.column;
    if (ordered && inPlace && !hurry) {
        return ActionSet();
    }
    if (ordered && inPlace && style.holdsDown) {
        ActionSet held;
        held.add(Action::Down);
        return held;
    }
    if (tapClock < style.tapInterval) {
        return ActionSet();
    }
    if (!ordered) {
        return press(Action::Swap);
    }
    if (!inPlace) {
        const int direction = goal.column < own.pieceColumn ? -1 : 1;
        if (!pair.canSlide(own.board, direction)) {
            // The pair fell below what it had to pass: choose again from here.
            beginSearch(own, own.pendingVoid);
            return ActionSet();
        }
        return press(direction < 0 ? Action::Left : Action::Right);
    }
    return press(Action::Down);
}
