#pragma once

#include <array>

#include "game/data/contents.h"
#include "game/play/parking_position.h"

namespace engine {
class Button;
class GameObject;
class Sprite;
}  // namespace engine

namespace game {

class Ledger;

// The board of parking slots: which slots are usable, where they sit and
// which car picture each shows.
class ParkingLot {
 public:
  static constexpr int kSlots = Contents::MAX_PARKZONE;

  // Scene start: hides every slot, then lays out and shows the ledger's
  // usable ones with their car pictures.
  void InitParkingZoneCar(const Ledger& ledger);
  // Shows the car's picture on slot nIndex, or hides it for an empty slot.
  void SetParkingZoneCar(int nIndex, int nID);

  // Wired by the scene.
  std::array<engine::Button*, kSlots> m_btnParkingZone{};
  std::array<engine::Sprite*, kSlots> m_sprParkingCar{};
  engine::GameObject* m_objParkingZone = nullptr;

  std::array<bool, kSlots> m_bEnableParkingZone{};
  ParkingPosition m_stParkPosition;

 private:
  void PlaceSlot(int nCount, int nNumber);
};

}  // namespace game
