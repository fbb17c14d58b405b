#include "game/economy/offline_income.h"

#include <cmath>
#include <limits>

#include "engine/device/clock.h"
#include "engine/engine.h"
#include "game/context/play_context.h"
#include "game/data/account/ledger.h"
#include "game/data/contents.h"

namespace game {
namespace {

// A save time of the minimum date (never saved) is billions of seconds ago;
// the count saturates instead of wrapping into a negative number.
int WholeSeconds(double fSeconds) {
  constexpr double kMax = std::numeric_limits<int>::max();
  constexpr double kMin = std::numeric_limits<int>::min();
  if (fSeconds >= kMax) return std::numeric_limits<int>::max();
  if (fSeconds <= kMin) return std::numeric_limits<int>::min();
  return static_cast<int>(std::trunc(fSeconds));
}

}  // namespace

OfflineResult DetectOfflineIncome(engine::DateTime tSaveTime, engine::DateTime now, std::int64_t nProfit) {
  OfflineResult result;
  result.nSeconds = WholeSeconds((now - tSaveTime).TotalSeconds());
  result.nProfit = nProfit;
  if (result.nSeconds > Contents::OFFLINE_TIME_SEC && nProfit > 0) {
    // p x t > 1000 exactly when p > floor(1000 / t); dividing cannot
    // overflow where a large profit times a long absence would.
    constexpr std::int64_t kThreshold = 1000;
    result.bShow = nProfit > kThreshold / result.nSeconds;
  }
  return result;
}

void OfflineIncome::DetectOffline() {
  const Ledger& ledger = m_context->GetLedger();
  const engine::DateTime now = m_context->GetEngine().GetClock().Now();
  const OfflineResult offline = DetectOfflineIncome(ledger.m_tSaveTime, now, ledger.GetProfit());
  m_nOffLineTime = offline.nSeconds;
  m_nOffLineProfit = offline.nProfit;
  if (offline.bShow) m_bOffLineUI = true;
}

}  // namespace game
