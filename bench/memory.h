// Counting what the program takes from the heap, for the memory a ray piece costs.
#pragma once

namespace bench {

// From Begin to End, the bytes of the blocks operator new hands out less those it takes
// back, as the allocator sizes them. Not counting otherwise, so the timed cases pay nothing.
class THeapCount {
public:
    THeapCount();
    ~THeapCount();
    THeapCount(const THeapCount&) = delete;
    THeapCount& operator=(const THeapCount&) = delete;
    long long Bytes() const;

private:
    long long FStart;
};

} // namespace bench
