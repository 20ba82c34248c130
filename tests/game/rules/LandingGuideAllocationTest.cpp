// Proves that a prediction allocates nothing, so the play screen may ask for
// one every frame: every global operator new of this program counts itself.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "bench/game/CountingAllocator.h"
#include "game/rules/LandingGuide.h"

TEST(LandingGuideAllocation, PredictingAllocatesNothing) {
    // Wells from random drops of three colours, so that many predictions
    // clear, prepared before counting.
    std::mt19937 random(11u);
    std::vector<Board> wells;
    Board board;
    for (int i = 0; i < 400; ++i) {
        if (i % 40 == 0) {
            board.clearGrid(0);
        }
        Pair pair{static_cast<int>(random() % 11), 0};
        if (!pair.fits(board)) {
            board.clearGrid(0);
            continue;
        }
        pair.dropToRest(board);
        pair.land(board, static_cast<int>(random() % 3), static_cast<int>(random() % 3));
        while (board.step(1)) {
        }
        wells.push_back(board);
    }
    LandingGuide guide;
    int predicted = 0;
    int cleared = 0;
    const long before = allocationCount();
    for (const Board& well : wells) {
        for (int column = 0; column <= Board::Columns - Pair::Cells; ++column) {
            predicted += guide.predict(well, Pair{column, 0}, column % 3, (column + 1) % 3);
            cleared += guide.chain > 0;
        }
    }
    EXPECT_EQ(allocationCount(), before);
    // The counted predictions settled and cleared, so the copy and the
    // flood fill were counted too.
    EXPECT_GT(predicted, 3000);
    EXPECT_GT(cleared, 40);
}

TEST(LandingGuideAllocation, TheCounterSeesAllocations) {
    const long before = allocationCount();
    std::vector<int>* probe = new std::vector<int>(7);
    EXPECT_GT(allocationCount(), before);
    delete probe;
}
