#pragma once

#include <cstdint>

#include "engine/time/date_time.h"

namespace game {

// Whether the player was away long enough, and earning enough, to be offered
// offline income: more than 20 whole seconds and more than 1000 gold.
struct OfflineResult {
  int nSeconds = 0;          // whole seconds since the save, truncated
  std::int64_t nProfit = 0;  // profit per second at detection
  bool bShow = false;
};

OfflineResult DetectOfflineIncome(engine::DateTime tSaveTime, engine::DateTime now, std::int64_t nProfit);

}  // namespace game
