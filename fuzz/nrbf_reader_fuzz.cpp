// Feeds arbitrary bytes to the save-file reader. Beyond "no crash, no hang,
// no leak" it checks the writer against the reader: whatever the reader
// accepts and the writer can write must read back to the same graph, and
// writing that again must give the same bytes.

#include <cstdio>
#include <cstdlib>
#include <span>

#include "nrbf/dump.h"
#include "nrbf/reader.h"
#include "nrbf/writer.h"

namespace {

[[noreturn]] void Mismatch(const char* pWhat) {
  std::fprintf(stderr, "nrbf round trip: %s\n", pWhat);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  using namespace nrbf;
  const auto first = Read(std::span<const std::uint8_t>(pData, nSize));
  if (!first) {
    const auto& nOffset = first.GetError().nOffset;
    if (nOffset && *nOffset > nSize) Mismatch("error offset past the end of the input");
    return 0;
  }
  const auto bytes = Write(first.GetValue());
  if (!bytes) return 0;  // e.g. two layouts under one class name: readable, not writable
  const auto second = Read(bytes.GetValue());
  if (!second) {
    std::fprintf(stderr, "%s\n", second.GetError().Describe().c_str());
    Mismatch("the writer's output does not read back");
  }
  if (Dump(second.GetValue()) != Dump(first.GetValue())) Mismatch("the graph changed");
  const auto again = Write(second.GetValue());
  if (!again || again.GetValue() != bytes.GetValue()) Mismatch("writing is not a fixed point");
  return 0;
}
