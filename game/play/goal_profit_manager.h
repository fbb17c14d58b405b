#pragma once

#include <cstdint>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Label;
class Sprite;
}  // namespace engine

namespace game {

// The floating lap income over the course: shown for a second at each goal,
// rising as it fades, with the car's coin effect. It outlives its car by at
// most one check period and then takes the coin effect with it.
class GoalProfitManager : public engine::Behaviour {
 public:
  static constexpr float LIFE_TIME = 1.0F;
  static constexpr float CHECK_CAR_TIME = 2.0F;

  using Behaviour::Behaviour;

  void SetCar(const engine::GameObject& objCar);
  void SetCoin(engine::GameObject* objCoin) { m_objCoin = objCoin; }
  // Shows nProfit at the start of its rise.
  void SetProfit(std::int64_t nProfit);

  void Start() override;
  void Update() override;

 private:
  engine::GameObject* m_objCoin = nullptr;
  engine::Sprite* m_sprCoin = nullptr;
  engine::Label* m_lbProfit = nullptr;
  float m_fLifeTime = 0.0F;
  bool m_bEnable = false;
  float m_fCheckCarTime = 0.0F;

  void Show(bool bShow);
  void Rise(float fDeltaTime);
  bool CarExists() const;

  // The car goes without telling its marker, so it is held by its object id,
  // which a scene never gives out twice; 0 is no car.
  std::uint64_t m_nCarObjectId = 0;
};

}  // namespace game
