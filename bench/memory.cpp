// The program's own operator new and delete, which count the heap bytes while a THeapCount
// lives.
#include "bench/memory.h"

#include <cstdlib>
#include <malloc.h>
#include <new>

namespace {
bool Counting = false;
long long Live = 0;
} // namespace

bench::THeapCount::THeapCount() : FStart(Live) {
    Counting = true;
}

bench::THeapCount::~THeapCount() {
    Counting = false;
}

long long bench::THeapCount::Bytes() const {
    return Live - FStart;
}

void* operator new(std::size_t size) {
    void* p = std::malloc(size == 0 ? 1 : size);
    if (p == nullptr) throw std::bad_alloc();
    if (Counting) Live += (long long)malloc_usable_size(p);
    return p;
}

void operator delete(void* p) noexcept {
    if (p != nullptr && Counting) Live -= (long long)malloc_usable_size(p);
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept {
    operator delete(p);
}
