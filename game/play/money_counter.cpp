#include "game/play/money_counter.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "engine/ui/label.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/data/thousand_comma.h"
#include "game/play/gold_arithmetic.h"
#include "game/play/play_context.h"

namespace game {
namespace {

// The car levels whose cars on the track count for achievements 0 to 5.
constexpr std::array<int, 6> kTrackCarAchieveLevels = {7, 10, 15, 20, 25, 30};

// The achievement of a car level, or -1.
int TrackCarAchieve(int nLevel) {
  const auto* it = std::find(kTrackCarAchieveLevels.begin(), kTrackCarAchieveLevels.end(), nLevel);
  return it == kTrackCarAchieveLevels.end() ? -1 : static_cast<int>(it - kTrackCarAchieveLevels.begin());
}

}  // namespace

void MoneyCounter::AddProfit(std::int64_t nProfit) { m_nAddProfit = SaturatingAdd(m_nAddProfit, nProfit); }

void MoneyCounter::SetProfitAddSpeed(std::int64_t nProfit) {
  m_nProfitSpeed = SaturatingAdd(m_nProfitSpeed, nProfit);
  m_fProfitSpeed = std::max(1.0, static_cast<double>(m_nProfitSpeed) / 10.0);
}

void MoneyCounter::RemoveProfit(std::int64_t nProfit) {
  m_nAddProfit = std::max<std::int64_t>(SaturatingSub(m_nAddProfit, nProfit), 0);
}

void MoneyCounter::UpdateCounter(float fDeltaTime) {
  const float hundredths = fDeltaTime * 100.0F;
  const std::int64_t step = TruncateToGold(m_fProfitSpeed * static_cast<double>(hundredths));
  m_nProfit = SaturatingAdd(m_nProfit, step);
  m_nProfitSpeed = SaturatingSub(m_nProfitSpeed, step);
  // Also where a payment lowered the target below the counted balance.
  if (m_nProfit >= m_nAddProfit) m_nProfit = m_nAddProfit;
  if (m_nProfitSpeed < 1) m_nProfitSpeed = 0;
}

void MoneyCounter::WriteGold() const { m_context->GetLedger().SetGold(m_nProfit); }

void MoneyCounter::UpdateLabels(std::int64_t nTurboProfit) const {
  const Account& account = m_context->GetAccount();
  const Ledger& ledger = m_context->GetLedger();
  m_lbGold->SetText(GetThousandCommaText(ledger.GetGold()));
  m_lbProfit->SetText(GetThousandCommaText(SaturatingMul(ledger.GetProfit(), nTurboProfit)) + "/sec");
  m_lbTrackCount->SetText(std::to_string(ledger.GetRaceCar()) + "/" + std::to_string(ledger.GetTrackCount()));
  // Gems are the account's, shared by every mode.
  const std::int64_t gems = std::int64_t{account.GetCash()} + std::int64_t{account.GetFreeCash()};
  m_lbGem->SetText(GetThousandCommaText(gems));
}

void MoneyCounter::UpdateTrackCarAchieve() const {
  Ledger& ledger = m_context->GetLedger();
  const CarData& cars = DataManager::Instance().GetCarData();
  std::array<int, kTrackCarAchieveLevels.size()> counts{};
  for (int i = 0; i < Contents::MAX_PARKZONE; ++i) {
    const ParkingZone& zone = ledger.GetParkingZone(i);
    if (!zone.GetTrackCar()) continue;
    const int achieve = TrackCarAchieve(cars.GetLevel(zone.GetID()));
    if (achieve < 0) continue;
    const int count = ++counts[static_cast<std::size_t>(achieve)];
    Achieve& record = ledger.GetAchieve(achieve);
    if (record.GetCurCondition() < count) record.SetCurCondition(count);
  }
}

}  // namespace game
