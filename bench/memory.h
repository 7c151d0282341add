// Counting what the program takes from the heap, for the memory a ray piece costs.
#pragma once

namespace bench {

// From its making to Bytes, what the heap holds more, by malloc's own accounting: every
// block in use with its header and rounding, whoever asked for it.
class THeapCount {
public:
    THeapCount();
    long long Bytes() const;

private:
    long long FStart;
};

} // namespace bench
