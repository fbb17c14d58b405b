// Feeds arbitrary text to the reading of the drop boxes kept beside the save:
// whatever it holds, reading never fails and never gives more boxes than a
// ring holds, each a car there is in a kind there is, and what was read
// writes back to text that reads the same.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/save/pending_boxes.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pData, std::size_t nSize) {
  const std::string_view text(reinterpret_cast<const char*>(pData), nSize);
  const std::optional<game::PendingBoxes> boxes = game::PendingBoxes::Parse(text);
  if (!boxes) return 0;
  if (boxes->GetBoxes().size() > game::Contents::MAX_BOX) Fail("more boxes than a ring holds");
  for (const game::DropBox& box : boxes->GetBoxes()) {
    if (box.nID < game::Contents::FIRST_CAR_ID || box.nID >= game::Contents::FIRST_CAR_ID + game::Contents::MAX_CAR ||
        box.nType < 0 || box.nType > 1) {
      Fail("a box that no ring could hold");
    }
  }
  const std::string written = boxes->Format();
  const std::optional<game::PendingBoxes> again = game::PendingBoxes::Parse(written);
  if (!again || again->Format() != written) Fail("the waiting boxes do not survive writing and reading");
  return 0;
}
