#pragma once

#include "engine/scene/component.h"

namespace game {

// A drop target of the parking lot: a slot button, the start zone
// ("btn_StartZone") or the trash can ("btn_TrashCan"). It hands the drop to
// the parking lot of the controller on the interface root; the dragged
// object itself does not matter, only the lot's pending drop does.
class DropUICar : public engine::Behaviour {
 public:
  DropUICar(engine::GameObject& owner, engine::GameObject& uiRoot) : Behaviour(owner), m_objUIRoot(&uiRoot) {}

  void OnDrop(engine::GameObject& dragged) override;

  engine::GameObject* m_objUIRoot;
};

}  // namespace game
