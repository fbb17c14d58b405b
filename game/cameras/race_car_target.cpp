// The race cars as the cameras hold them, checked afresh at every use.

#include "game/cameras/race_car_target.h"

#include "engine/scene/game_object.h"

namespace game {

RaceCarTarget::RaceCarTarget(const RaceCarLookup& lookup, int nIndex) {
  const engine::GameObject* car = lookup(nIndex);
  if (car == nullptr || car->IsDestroyPending()) return;
  m_lookup = &lookup;
  m_nIndex = nIndex;
  m_nObjectId = car->GetId();
}

engine::GameObject* RaceCarTarget::Get() const {
  if (m_lookup == nullptr) return nullptr;
  engine::GameObject* car = (*m_lookup)(m_nIndex);
  if (car == nullptr || car->GetId() != m_nObjectId || car->IsDestroyPending()) return nullptr;
  return car;
}

}  // namespace game
