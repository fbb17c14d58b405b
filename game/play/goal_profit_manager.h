#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <glm/glm.hpp>
#include <optional>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Scene;
class Label;
class Sprite;
}  // namespace engine

namespace game {

// The floating lap income over the car that earned it: "+69" shown for a
// second at each goal, rising from the car, with the car's coin effect and a
// handful of coins that fly from the car to the gold counter. It outlives
// its car by at most one check period and then takes the coin effect with it.
class GoalProfitManager : public engine::Behaviour {
 public:
  static constexpr float LIFE_TIME = 1.0F;
  static constexpr float CHECK_CAR_TIME = 2.0F;
  static constexpr std::size_t FLYING_COINS = 6;
  static constexpr float COIN_FLIGHT_TIME = 0.55F;
  static constexpr float COIN_STAGGER = 0.06F;  // between one coin's start and the next

  using Behaviour::Behaviour;

  void SetCar(const engine::GameObject& objCar);
  void SetCoin(engine::GameObject* objCoin) { m_objCoin = objCoin; }
  // Shows "+nProfit" over the interface point `from` (where the car shows)
  // at the start of its rise, and sends the coins from that point.
  void SetProfit(std::int64_t nProfit, glm::vec2 from);
  // The interface point where a world point shows through the scene's active
  // camera; none when it is behind the camera or nothing looks.
  static std::optional<glm::vec2> InterfacePointOf(const engine::Scene& scene, glm::vec3 world);

  void Start() override;
  void Update() override;

 private:
  engine::GameObject* m_objCoin = nullptr;
  engine::Sprite* m_sprBack = nullptr;
  engine::Sprite* m_sprCoin = nullptr;
  engine::Label* m_lbProfit = nullptr;
  std::array<engine::Sprite*, FLYING_COINS> m_sprFlyingCoin{};
  glm::vec2 m_vFrom{0.0F};
  glm::vec2 m_vTo{0.0F};
  float m_fLifeTime = 0.0F;
  bool m_bEnable = false;
  float m_fCheckCarTime = 0.0F;

  void Show(bool bShow);
  void Rise(float fDeltaTime);
  void FlyCoins();
  glm::vec2 GoldCounterPoint() const;
  bool CarExists() const;

  // The car goes without telling its marker, so it is held by its object id,
  // which a scene never gives out twice; 0 is no car.
  std::uint64_t m_nCarObjectId = 0;
};

}  // namespace game
