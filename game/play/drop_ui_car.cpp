/*
 * Passes the object dropped on, not the dragged one, to the lot.
 */
#include "game/play/drop_ui_car.h"

#include "game/play/parking_lot.h"

namespace game {

void DropUICar::OnDrop(engine::GameObject& dragged) {
  static_cast<void>(dragged);
  m_lot->OnDrop(GetGameObject());
}

}  // namespace game
