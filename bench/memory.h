// Counting what the program holds on the heap, for the memory a ray piece costs.
#pragma once

namespace bench {

// The bytes of every block operator new has handed out and not yet taken back, as the
// allocator sizes them.
long long HeapBytes();

} // namespace bench
