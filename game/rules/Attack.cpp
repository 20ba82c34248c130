/*
 * Stateless arithmetic for versus attacks: the pending count and the random stream belong to the
 * caller, who passes pointers for cancel and place to update.
 */
#include "game/rules/Attack.h"

#include <algorithm>

int Attack::send(int points) {
    // Clamped before multiplying: 5 points send 4 balls, 2 points send 0.
    return std::max(0, points - FreePoints) * BallsPerPoint;
}

int Attack::cancel(int sent, int* pending) {
    if (sent <= 0) {
        return 0;
    }
    // The inner max stops a negative pending count from increasing what is sent.
    const int cancelled = std::min(sent, std::max(0, *pending));
    *pending -= cancelled;
    return sent - cancelled;
}

int Attack::dropCount(int pending) {
    return std::clamp(pending, 0, RowBalls);
}

uint64_t Attack::nextRandom(uint64_t* stream) {
    *stream += 0x9E3779B97F4A7C15ull;
    uint64_t z = *stream;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Attack::place(Board& board, int count, uint64_t* stream) {
    const int wanted = dropCount(count);
    // Returning before the shuffle leaves the stream where it was.
    if (wanted == 0) {
        return 0;
    }
    // A shuffle of the seven places, drawn whole every time, so the stream
    // moves on by the same amount whatever the well holds.
    int order[RowBalls];
    for (int i = 0; i < RowBalls; ++i) {
        order[i] = 2 * i;
    }
    for (int i = RowBalls - 1; i > 0; --i) {
        const int j = static_cast<int>(nextRandom(stream) % static_cast<uint64_t>(i + 1));
        std::swap(order[i], order[j]);
    }
    int placed = 0;
    // A taken place adds 0 and the next is tried, so a full row ends after seven tries.
    for (int i = 0; i < RowBalls && placed < wanted; ++i) {
        placed += board.placeBall(order[i], 0, VoidColour, 0);
    }
    return placed;
}
