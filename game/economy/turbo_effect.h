#pragma once

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Label;
}  // namespace engine

namespace game {

// The celebration of a turbo fill, in two stages: a burst under the turbo
// caption for a second, then a car that flies up the screen from the parking
// lot, which steps aside meanwhile. Starting it again starts it over.
class TurboEffect : public engine::Behaviour {
 public:
  static constexpr float kBallTime = 1.0F;   // seconds of the first stage
  static constexpr float kIdlePos = 100.0F;  // the flying car's height when idle
  static constexpr float kCarFrom = 215.0F;
  static constexpr float kCarTo = 310.0F;
  static constexpr float kCarRise = 40.0F;  // height per second

  struct Parts {
    engine::Label* lbTurbo = nullptr;
    engine::GameObject* objEffectBall = nullptr;
    engine::GameObject* objEffectCar = nullptr;
    engine::GameObject* objParkingZone = nullptr;  // may be absent
  };

  TurboEffect(engine::GameObject& owner, const Parts& parts);

  void SetEffect();
  void Update() override;

  [[nodiscard]] bool IsEffect() const { return m_bEffect; }
  [[nodiscard]] bool IsCarEffect() const { return m_bCarEffect; }
  [[nodiscard]] float GetCarPos() const { return m_fCarPos; }

 private:
  void UpdateBall(float fDeltaTime);
  void UpdateCar(float fDeltaTime);
  void PlaceCar();

  engine::Label* m_lbTurbo;
  engine::GameObject* m_objEffectBall;
  engine::GameObject* m_objEffectCar;
  engine::GameObject* m_objParkingZone;
  bool m_bEffect = false;
  float m_fTime = 0.0F;
  bool m_bCarEffect = false;
  float m_fCarPos = kIdlePos;
};

}  // namespace game
