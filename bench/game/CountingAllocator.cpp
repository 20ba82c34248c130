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
// The registries' maps allocate with nothrow new; with these replaced too,
// every allocation counts and every block meets the free it was made for
// (a sanitizer's own nothrow new would not).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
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
