// Feeds arbitrary text to the reading of the latest save times kept beside
// the save: whatever it holds, reading never fails, and what was read writes
// back to text that reads the same.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "game/data/save/latest_time.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
  const game::LatestTimes times = game::LatestTimes::Parse(text);
  const std::string written = times.Format();
  if (game::LatestTimes::Parse(written).Format() != written) {
    std::fprintf(stderr, "the latest times do not survive writing and reading\n");
    std::abort();
  }
  return 0;
}
