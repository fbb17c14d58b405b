#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/files/file_store.h"
#include "engine/time/date_time.h"
#include "game/data/account/enums.h"
#include "game/data/contents.h"

namespace game {

// One pending box: the car inside (0 or less: an empty entry) and its kind.
struct DropBox {
  int nID = 0;
  int nType = 0;
  bool operator==(const DropBox&) const = default;
};
using DropBoxRing = std::array<DropBox, Contents::MAX_BOX>;

// The drop boxes of one mode still waiting for a parking slot, kept beside
// the save file ("mg.box.MODE") because the save's layout has no room for
// them. A box that reaches a slot is in the save from then on, and leaves
// this file with that same save; so the file names the save it goes with by
// the mode's save stamp, and a file that goes with another save (a crash
// between the two writes, a save restored from its backup, an account begun
// afresh) may hold a box that the save holds too: it reads as empty. A box
// is rather lost than paid out twice.
//
// The file is a line "STAMP" (the stamp's stored 8-byte form), then a line
// "CARID TYPE" a box in ring order, at most MAX_BOX of them, every line
// ended; anything else is damage, and a damaged file reads as empty.
class PendingBoxes {
 public:
  static constexpr std::size_t MAX_BYTES = 1024;
  [[nodiscard]] static std::string FileName(GAME_MODE eMode);

  PendingBoxes() = default;
  // The waiting entries of the ring, in ring order.
  PendingBoxes(engine::DateTime tSaved, const DropBoxRing& ring);

  // Nothing for damaged text; exposed for tests and the fuzzer.
  [[nodiscard]] static std::optional<PendingBoxes> Parse(std::string_view text);
  [[nodiscard]] std::string Format() const;

  [[nodiscard]] bool GoesWith(engine::DateTime tSaved) const { return m_nSaved == tSaved.ToRaw(); }
  const std::vector<DropBox>& GetBoxes() const { return m_Boxes; }

 private:
  std::uint64_t m_nSaved = 0;
  std::vector<DropBox> m_Boxes;
};

// The boxes to queue again in the mode whose ledger was saved at tSaved: the
// file's, when it is whole and goes with that save; else none.
[[nodiscard]] std::vector<DropBox> ReadPendingBoxes(const engine::FileStore& files, GAME_MODE eMode,
                                                    engine::DateTime tSaved);
// Writes the ring's waiting boxes as going with the save stamped tSaved (an
// empty ring leaves no file); false when that failed.
[[nodiscard]] bool WritePendingBoxes(engine::FileStore& files, GAME_MODE eMode, engine::DateTime tSaved,
                                     const DropBoxRing& ring);

}  // namespace game
