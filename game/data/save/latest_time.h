#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/files/file_store.h"
#include "engine/time/date_time.h"
#include "game/data/account/enums.h"

namespace game {

// The latest device time each mode's ledger was saved at, kept beside the
// save file ("mg.clock") because the save's own stamp follows the device
// clock back as well as forward. Time away is counted from the later of the
// two, so a clock set back and then forward again pays no hour twice.
//
// The file is a few lines "MODE TICKS"; a line that is not one of those, a
// mode out of range or a date out of range is ignored, and a missing or
// unreadable file reads as never seen.
class LatestTimes {
 public:
  static constexpr const char* FILE = "mg.clock";
  static constexpr std::size_t MAX_BYTES = 4096;

  [[nodiscard]] static LatestTimes Read(const engine::FileStore& files);
  // The file's text, for what Read parses; exposed for tests and the fuzzer.
  [[nodiscard]] static LatestTimes Parse(std::string_view text);
  [[nodiscard]] std::string Format() const;

  // The minimum date for a mode never saved.
  [[nodiscard]] engine::DateTime Get(GAME_MODE eMode) const;
  // Keeps the later of what is held and `seen`.
  void Remember(GAME_MODE eMode, engine::DateTime seen);

 private:
  static constexpr std::size_t kModes = static_cast<std::size_t>(GAME_MODE::e_MAX);
  std::array<engine::DateTime, kModes> m_tLatest{};
};

// Reads the file, remembers `now` for the mode and writes it back; false
// when it could not be written (the old file then stays).
[[nodiscard]] bool RememberLatestTime(engine::FileStore& files, GAME_MODE eMode, engine::DateTime now);

}  // namespace game
