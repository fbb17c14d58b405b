/*
 * Passes a drop to the parking lot by the target's name: any name but the two special buttons
 * counts as a slot, and without a PlayManager the drop is ignored.
 */
#include "game/play/drop_ui_car.h"

#include "engine/scene/game_object.h"
#include "game/play/play_manager.h"

namespace game {

void DropUICar::OnDrop(engine::GameObject& dragged) {
  static_cast<void>(dragged);
  auto* manager = m_objUIRoot->GetComponent<PlayManager>();
  if (manager == nullptr) return;
  ParkingLot& lot = manager->m_ParkingLot;
  const std::string& name = GetGameObject().GetName();
  if (name == "btn_StartZone") {
    lot.OnMouseOverStartCar();
  } else if (name == "btn_TrashCan") {
    lot.OnMouseOverDeleteCar();
  } else {
    lot.OnMouseOverDragCar(GetGameObject());
  }
}

}  // namespace game
