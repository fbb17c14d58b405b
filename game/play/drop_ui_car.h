#pragma once

#include "engine/scene/component.h"

namespace game {

class ParkingLot;

// A drop target of the parking lot: a slot button, the start zone
// ("btn_StartZone") or the trash can ("btn_TrashCan"). It hands the drop to
// the lot, which tells its targets apart; the dragged object itself does not
// matter, only the lot's pending drop does.
class DropUICar : public engine::Behaviour {
 public:
  DropUICar(engine::GameObject& owner, ParkingLot& lot) : Behaviour(owner), m_lot(&lot) {}

  void OnDrop(engine::GameObject& dragged) override;

 private:
  ParkingLot* m_lot;
};

}  // namespace game
