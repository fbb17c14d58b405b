#pragma once

#include <cstdint>

#include "engine/time/date_time.h"

namespace game {

class PlayContext;

// Whether the player was away long enough, and earning enough, to be offered
// offline income: more than 20 whole seconds and more than 1000 gold.
struct OfflineResult {
  int nSeconds = 0;          // whole seconds since the save, truncated
  std::int64_t nProfit = 0;  // profit per second at detection
  bool bShow = false;
};

OfflineResult DetectOfflineIncome(engine::DateTime tSaveTime, engine::DateTime now, std::int64_t nProfit);

// Income earned while the game was closed: detected at the scene start and
// whenever the window gets the focus back, from the active ledger's save time
// and profit per second. An offer, once made, stays until it is taken.
class OfflineIncome {
 public:
  explicit OfflineIncome(PlayContext& context) : m_context(&context) {}

  void DetectOffline();

  [[nodiscard]] bool IsOffered() const { return m_bOffLineUI; }
  [[nodiscard]] int GetOfflineTime() const { return m_nOffLineTime; }
  [[nodiscard]] std::int64_t GetOfflineProfit() const { return m_nOffLineProfit; }

 private:
  PlayContext* m_context;
  bool m_bOffLineUI = false;
  int m_nOffLineTime = 0;
  std::int64_t m_nOffLineProfit = 0;
};

}  // namespace game
