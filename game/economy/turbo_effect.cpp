// The two-stage celebration of a turbo fill: the burst, then the flying car.

#include "game/economy/turbo_effect.h"

#include "engine/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/label.h"

namespace game {
namespace {

// The car's height runs from 215 to 310; on the interface that carries it
// from the parking lot's middle to past the top of the screen.
constexpr float kLotY = -280.0F;
constexpr float kUnitsPerHeight = 10.0F;

}  // namespace

TurboEffect::TurboEffect(engine::GameObject& owner, const Parts& parts)
    : Behaviour(owner),
      m_lbTurbo(parts.lbTurbo),
      m_objEffectBall(parts.objEffectBall),
      m_objEffectCar(parts.objEffectCar),
      m_objParkingZone(parts.objParkingZone) {}

void TurboEffect::SetEffect() {
  m_fCarPos = kIdlePos;
  m_fTime = 0.0F;
  m_bEffect = true;
  m_bCarEffect = false;
  m_lbTurbo->SetEnabled(true);
  m_objEffectBall->SetActive(true);
  m_objEffectCar->SetActive(false);
  // Started over during the second stage: the lot comes back with the burst.
  if (m_objParkingZone != nullptr) m_objParkingZone->SetActive(true);
}

void TurboEffect::Update() {
  if (!m_bEffect) return;
  const float deltaTime = GetEngine().GetDeltaTime();
  if (m_bCarEffect) {
    UpdateCar(deltaTime);
  } else {
    UpdateBall(deltaTime);
  }
  PlaceCar();
}

void TurboEffect::UpdateBall(float fDeltaTime) {
  m_fTime += fDeltaTime;
  if (m_fTime <= kBallTime) return;
  m_objEffectBall->SetActive(false);
  m_bCarEffect = true;
  m_fCarPos = kCarFrom;
  m_objEffectCar->SetActive(true);
  if (m_objParkingZone != nullptr) m_objParkingZone->SetActive(false);
}

void TurboEffect::UpdateCar(float fDeltaTime) {
  m_fCarPos += kCarRise * fDeltaTime;
  if (m_fCarPos <= kCarTo) return;
  m_bEffect = false;
  m_bCarEffect = false;
  m_fCarPos = kIdlePos;
  m_objEffectCar->SetActive(false);
  if (m_objParkingZone != nullptr) m_objParkingZone->SetActive(true);
  m_lbTurbo->SetEnabled(false);
}

void TurboEffect::PlaceCar() {
  m_objEffectCar->SetLocalPosition({0.0F, kLotY + (m_fCarPos - kCarFrom) * kUnitsPerHeight, 0.0F});
}

}  // namespace game
