// Counting global operator new and delete for the benchmarks: every form
// the language has, so that no allocation slips past, each forwarding to
// malloc and free.

#include "bench/alloc_counter.h"

#include <malloc.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace bench {
namespace {

// Relaxed: the figures are read between runs, never to order other memory.
std::atomic<std::uint64_t> g_nAllocations{0};
// Deleting a null pointer is not counted, so this can be compared with the allocations.
std::atomic<std::uint64_t> g_nFrees{0};
// Measured in usable rather than requested bytes, because a plain delete receives no size. Adding
// and subtracting the same measure brings a block's share back to zero.
std::atomic<std::int64_t> g_nLiveBytes{0};

// A null block passes through uncounted, which leaves the callers to test for failure and throw.
void* Counted(void* block) {
  if (block != nullptr) {
    g_nAllocations.fetch_add(1, std::memory_order_relaxed);
    g_nLiveBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
  }
  return block;
}

void* Allocate(std::size_t nBytes) {
  // malloc(0) may return null, which would look like exhausted memory, while operator new must
  // return a real pointer even for zero bytes.
  void* block = Counted(std::malloc(nBytes == 0 ? 1 : nBytes));
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void* AllocateAligned(std::size_t nBytes, std::align_val_t alignment) {
  const auto nAlign = static_cast<std::size_t>(alignment);
  // aligned_alloc wants a size that is a multiple of the alignment.
  const std::size_t nRounded = (nBytes + nAlign - 1) / nAlign * nAlign;
  // For example, 100 bytes at an alignment of 64 become 128. Zero bytes would stay zero, so one
  // full alignment is requested instead.
  void* block = Counted(std::aligned_alloc(nAlign, nRounded == 0 ? nAlign : nRounded));
  if (block == nullptr) throw std::bad_alloc();
  return block;
}

void Free(void* block) noexcept {
  if (block == nullptr) return;
  g_nFrees.fetch_add(1, std::memory_order_relaxed);
  // The size has to be read before the block is released. Blocks from malloc and aligned_alloc
  // both end here, as free accepts either.
  g_nLiveBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)), std::memory_order_relaxed);
  std::free(block);
}

}  // namespace

// The three loads are separate, so the figures may not belong to one instant if other threads are
// allocating meanwhile.
HeapCount CountHeap() {
  return {g_nAllocations.load(std::memory_order_relaxed), g_nFrees.load(std::memory_order_relaxed),
          g_nLiveBytes.load(std::memory_order_relaxed)};
}

std::size_t ResidentBytes() {
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return 0;
  unsigned long nPages = 0;
  unsigned long nResident = 0;
  // The file counts in pages, the total first and the resident ones second. With 4096-byte pages,
  // 2500 resident pages give 10,240,000 bytes; a failure to open or read gives 0.
  const int nRead = std::fscanf(statm, "%lu %lu", &nPages, &nResident);
  std::fclose(statm);
  return nRead == 2 ? nResident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE)) : 0;
}

}  // namespace bench

// Replacements of these operators have to be in the global namespace, so they stand outside bench
// and only forward to it.
void* operator new(std::size_t nBytes) { return bench::Allocate(nBytes); }
void* operator new[](std::size_t nBytes) { return bench::Allocate(nBytes); }
void* operator new(std::size_t nBytes, std::align_val_t alignment) { return bench::AllocateAligned(nBytes, alignment); }
void* operator new[](std::size_t nBytes, std::align_val_t alignment) {
  return bench::AllocateAligned(nBytes, alignment);
}
// The exception must be caught here, as letting it leave a noexcept function would end the
// program.
void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept {
  try {
    return bench::Allocate(nBytes);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t nBytes, const std::nothrow_t& tag) noexcept { return operator new(nBytes, tag); }
void* operator new(std::size_t nBytes, std::align_val_t alignment, const std::nothrow_t&) noexcept {
  try {
    return bench::AllocateAligned(nBytes, alignment);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](std::size_t nBytes, std::align_val_t alignment, const std::nothrow_t& tag) noexcept {
  return operator new(nBytes, alignment, tag);
}

void operator delete(void* block) noexcept { bench::Free(block); }
void operator delete[](void* block) noexcept { bench::Free(block); }
// The size passed in is ignored, since Free asks the allocator for it.
void operator delete(void* block, std::size_t) noexcept { bench::Free(block); }
void operator delete[](void* block, std::size_t) noexcept { bench::Free(block); }
void operator delete(void* block, std::align_val_t) noexcept { bench::Free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { bench::Free(block); }
void operator delete(void* block, std::size_t, std::align_val_t) noexcept { bench::Free(block); }
void operator delete[](void* block, std::size_t, std::align_val_t) noexcept { bench::Free(block); }
// The language calls the nothrow forms when a constructor throws inside a nothrow new expression.
void operator delete(void* block, const std::nothrow_t&) noexcept { bench::Free(block); }
void operator delete[](void* block, const std::nothrow_t&) noexcept { bench::Free(block); }
void operator delete(void* block, std::align_val_t, const std::nothrow_t&) noexcept { bench::Free(block); }
void operator delete[](void* block, std::align_val_t, const std::nothrow_t&) noexcept { bench::Free(block); }
