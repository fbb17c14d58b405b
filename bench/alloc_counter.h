#pragma once

#include <cstddef>
#include <cstdint>

namespace bench {

// What the benchmark binary's global operator new and delete have seen since
// it started. Counting replaces the allocator entry points of this binary
// only; the game's own libraries know nothing of it.
struct HeapCount {
  std::uint64_t nAllocations = 0;
  std::uint64_t nFrees = 0;
  std::int64_t nLiveBytes = 0;  // usable bytes of the blocks not yet freed
};

HeapCount CountHeap();

// Resident memory of this process, from the kernel, in bytes.
std::size_t ResidentBytes();

}  // namespace bench
