// Replaces the global operator new and delete with ones that count, for
// benchmarks that check a steady frame allocates nothing. Kept in a file of
// its own so the compiler never pairs them up with a caller's delete.
#include "bench/game/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace {
long allocations = 0;
}

long allocationCount() {
    return allocations;
}

void* operator new(std::size_t size) {
    ++allocations;
    if (void* p = std::malloc(size ? size : 1)) {
        return p;
    }
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
