// The program's own operator new and delete, which count the live heap bytes.
#include "bench/memory.h"

#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
std::atomic<long long> Live{0};
} // namespace

long long bench::HeapBytes() {
    return Live.load();
}

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    Live += (long long)malloc_usable_size(p);
    return p;
}

void operator delete(void* p) noexcept {
    if (p == nullptr) return;
    Live -= (long long)malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
