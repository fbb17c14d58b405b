#include "game/play/parking_lot.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/ui/button.h"
#include "engine/ui/sprite.h"
#include "game/data/account/ledger.h"
#include "game/data/data_manager.h"

namespace game {
namespace {

// A count from a damaged file must not reach past the board.
int UsableSlots(const Ledger& ledger) { return std::clamp(ledger.GetParkZoneCount(), 0, ParkingLot::kSlots); }

}  // namespace

void ParkingLot::PlaceSlot(int nCount, int nNumber) {
  const int x = m_stParkPosition.GetPositionX(nCount, nNumber);
  const int y = m_stParkPosition.GetPositionY(nCount, nNumber);
  m_btnParkingZone[static_cast<std::size_t>(nNumber - 1)]->GetGameObject().SetLocalPosition(
      {static_cast<float>(x), static_cast<float>(y), 0.0F});
}

void ParkingLot::InitParkingZoneCar(const Ledger& ledger) {
  for (std::size_t i = 0; i < kSlots; ++i) {
    m_btnParkingZone[i]->GetGameObject().SetActive(false);
    m_bEnableParkingZone[i] = false;
  }
  const int count = UsableSlots(ledger);
  for (int number = 1; number <= count; ++number) {
    const auto index = static_cast<std::size_t>(number - 1);
    m_bEnableParkingZone[index] = true;
    m_btnParkingZone[index]->GetGameObject().SetActive(true);
    PlaceSlot(count, number);
  }
  for (int i = 0; i < count; ++i) SetParkingZoneCar(i, ledger.GetParkingZone(i).GetID());
}

void ParkingLot::SetParkingZoneCar(int nIndex, int nID) {
  engine::Sprite& picture = *m_sprParkingCar[static_cast<std::size_t>(nIndex)];
  if (nID > 0) {
    if (!picture.IsEnabled()) picture.SetEnabled(true);
    picture.SetSpriteName(DataManager::Instance().GetCarData().GetPicture(nID).value_or(std::string()));
  } else if (picture.IsEnabled()) {
    picture.SetEnabled(false);
  }
}

}  // namespace game
