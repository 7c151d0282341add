#include "bench/memory.h"

#include <malloc.h>

namespace {

// The arena's blocks in use and the blocks mapped on their own.
long long InUse() {
    const struct mallinfo2 info = mallinfo2();
    return (long long)(info.uordblks + info.hblkhd);
}

} // namespace

bench::THeapCount::THeapCount() : FStart(InUse()) {}

long long bench::THeapCount::Bytes() const {
    return InUse() - FStart;
}
