// Proves that stepping the board allocates nothing: every global operator new
// of this test program counts itself.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <random>

#include "game/rules/Board.h"

namespace {
long allocations = 0;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size ? size : 1)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* operator new[](std::size_t size) {
    return ::operator new(size);
}

void operator delete(void* memory) noexcept {
    std::free(memory);
}

void operator delete[](void* memory) noexcept {
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}

namespace {

// Keeps the compiler from proving an allocation unused and dropping it.
void escape(void* pointer) {
    asm volatile("" : : "g"(pointer) : "memory");
}

}  // namespace

TEST(BoardAllocationTest, TheCounterSeesAllocations) {
    const long before = allocations;
    int* probe = new int(7);
    escape(probe);
    delete probe;
    EXPECT_EQ(allocations, before + 1);
}

TEST(BoardAllocationTest, StepAllocatesNothing) {
    // Prepare crowded wells first; only the steps are counted.
    std::mt19937 random(7u);
    Board board;
    int steps = 0;
    int matches = 0;
    for (int well = 0; well < 400; ++well) {
        board.clearGrid(0);
        for (int i = 0; i < 150; ++i) {
            board.placeBall(static_cast<int>(random() % 13), static_cast<int>(random() % 11),
                            static_cast<int>(random() % 5), 0);
        }
        const long before = allocations;
        while (board.step(well % 4 ? 1 : 0)) {
            ++steps;
            matches += board.groupsMarked();
        }
        ASSERT_EQ(allocations, before) << "well " << well;
    }
    // The counted steps covered every kind, matches with their flood fill too.
    EXPECT_GT(steps, 1000);
    EXPECT_GT(matches, 100);
}
