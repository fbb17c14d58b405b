#include "game/play/race_track.h"

#include <algorithm>

#include "engine/engine.h"
#include "engine/scene/scene.h"
#include "engine/ui/sprite.h"
#include "game/context/play_context.h"
#include "game/data/account/account.h"
#include "game/data/data_manager.h"
#include "game/play/car_manager.h"
#include "game/play/gold_arithmetic.h"
#include "game/play/race_course.h"

namespace game {
namespace {

constexpr float kProfitRefreshPeriod = 0.2F;
constexpr float kTrackCarAlpha = 0.5F;

// One car's part of the profit per second: its lap income over its lap time,
// times the income multiplier, truncated. A car id without a table row reads
// lap 0, and a table may hold a lap of 0: such a car earns nothing here
// instead of dividing by zero.
std::int64_t GetProfitShare(const CarData& cars, int nID, float fProfitRate) {
  const double lap = static_cast<double>(cars.GetLap(nID));
  if (!(lap > 0.0)) return 0;  // also a lap that is not a number
  return TruncateToGold(static_cast<double>(cars.GetProfit(nID)) / lap * static_cast<double>(fProfitRate));
}

}  // namespace

std::int64_t ApplyGameModeProfit(std::int64_t nGold, GAME_MODE eMode) {
  return SaturatingMul(nGold, GetGameModeProfit(eMode));
}

void RaceTrack::RefreshTrackCar() {
  const Ledger& ledger = m_context->GetLedger();
  // Every marked slot, also one past the slot count: the car is out there.
  for (int i = 0; i < Contents::MAX_PARKZONE; ++i) {
    if (ledger.GetParkingZone(i).GetTrackCar()) CreateRaceCar(i);
  }
}

void RaceTrack::RefreshProfit() {
  const Account& account = m_context->GetAccount();
  Ledger& ledger = m_context->GetLedger();
  const int slots = std::clamp(ledger.GetParkZoneCount(), 0, Contents::MAX_PARKZONE);
  std::int64_t total = 0;
  for (int i = 0; i < slots; ++i) {
    const ParkingZone& zone = ledger.GetParkingZone(i);
    if (zone.GetID() <= 0 || !zone.GetTrackCar()) continue;
    const std::int64_t share =
        GetProfitShare(m_context->GetRegistry().GetCarData(), zone.GetID(), account.GetProfitRate());
    total = SaturatingAdd(total, ApplyGameModeProfit(share, account.m_eGAME_MODE));
  }
  ledger.SetProfit(total);
}

void RaceTrack::UpdateProfit(float fDeltaTime) {
  m_fProfitRefreshTime += fDeltaTime;
  if (m_fProfitRefreshTime <= kProfitRefreshPeriod) return;
  m_fProfitRefreshTime = 0.0F;
  RefreshProfit();
}

engine::GameObject* RaceTrack::GetRaceCar(int nIndex) const {
  return IsParkingSlot(nIndex) ? m_objRaceCar[static_cast<std::size_t>(nIndex)] : nullptr;
}

engine::GameObject* RaceTrack::CreateRaceCar(int nIndex) {
  if (!IsParkingSlot(nIndex)) return nullptr;
  const auto index = static_cast<std::size_t>(nIndex);
  // A slot drives one car: a second creation replaces the first instead of
  // leaving it on the course unowned.
  DestroyRaceCar(nIndex);
  const int nID = m_context->GetLedger().GetParkingZone(nIndex).GetID();
  const int level = m_context->GetRegistry().GetCarData().GetLevel(nID);
  engine::Engine& engine = m_context->GetEngine();
  // Null for a car without an asset (the resources log it); the slot is on
  // the track all the same, so its picture still says so.
  m_objRaceCar[index] = engine.GetResources().Instantiate(RaceCarAsset(level), m_context->GetScene());
  m_RaceCarManager[index] = m_objRaceCar[index] != nullptr ? m_objRaceCar[index]->GetComponent<CarManager>() : nullptr;
  if (engine::Sprite* picture = m_sprParkingCar[index]) picture->SetAlpha(kTrackCarAlpha);
  return m_objRaceCar[index];
}

void RaceTrack::SendToTrack(int nIndex) {
  if (!IsParkingSlot(nIndex)) return;
  Ledger& ledger = m_context->GetLedger();
  ledger.GetParkingZone(nIndex).SetTrackCar(true);
  CreateRaceCar(nIndex);
  ledger.AddRaceCar();
}

void RaceTrack::DestroyRaceCar(int nIndex) {
  if (!IsParkingSlot(nIndex)) return;
  engine::GameObject*& car = m_objRaceCar[static_cast<std::size_t>(nIndex)];
  if (car == nullptr) return;
  m_context->GetScene().Destroy(*car);
  car = nullptr;
  m_RaceCarManager[static_cast<std::size_t>(nIndex)] = nullptr;
}

void RaceTrack::SetTurboEffect(bool bEnable) {
  for (CarManager* car : m_RaceCarManager) {
    if (car != nullptr && car->IsTurboEffect() != bEnable) car->SetTurboEffect(bEnable);
  }
}

}  // namespace game
