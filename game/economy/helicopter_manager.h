#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace engine {
class GameObject;
class Random;
}  // namespace engine

namespace game {

// The flight of the helicopter over the play screen: when it comes, how long
// it stays, and its wandering from one random way-point to the next, turning
// towards each before it flies straight on. It knows nothing of panels or
// the bonus; its part tells it, every frame, whether it is held back.
//
// Way-points and speed are in world units of the interface, one of which is
// kWorldUnit interface units: half the height of the 720 x 1280 layout, so
// the way-points lie over the middle of any screen.
class HelicopterManager {
 public:
  static constexpr float kWorldUnit = 640.0F;
  static constexpr float kSpeed = 0.3F * kWorldUnit;   // per second, along its heading
  static constexpr float kReach = 0.1F * kWorldUnit;   // a way-point is reached this near, in x and in y
  static constexpr float kWayPointRange = 0.5F * kWorldUnit;
  static constexpr float kMaxLifeTime = 30.0F;

  // `button` carries the helicopter's touch and position; `picture` its
  // heading. Both are the scene's and outlive this.
  HelicopterManager(engine::Random& random, engine::GameObject& button, engine::GameObject& picture);

  // Send out (a new way-point, the lifetime and the wait from nothing) or
  // withdraw; it starts from wherever it was last.
  void Enable(bool bEnable);
  // Show or hide it without ending its flight.
  void Visible(bool bVisible);
  // The next way-point and the turn towards it.
  void SetMoveObject();
  // The heading from vStart to vEnd in degrees, counter-clockwise from +x.
  [[nodiscard]] static float GetAngle(glm::vec3 vStart, glm::vec3 vEnd);

  // The frame's four steps, in this order. bPanelOpen: its bonus panel is
  // open, which ends a flight. bBlocked: a panel or a race view holds it
  // back. bMayCome: nothing keeps a new one from coming.
  void UpdateVisible(bool bPanelOpen, bool bBlocked);
  void UpdateSpawn(float fDeltaTime, bool bMayCome);
  void UpdateLifeTime(float fDeltaTime);
  void UpdateMove(float fDeltaTime);

  [[nodiscard]] bool IsEnable() const { return m_bEnable; }
  [[nodiscard]] bool IsVisible() const { return m_bVisible; }
  [[nodiscard]] float GetLifeTime() const { return m_fLifeTime; }
  [[nodiscard]] float GetSpawnTime() const { return m_fSpawnTime; }
  // How long the current wait lasts in all: the fixed part and its draw.
  [[nodiscard]] float GetSpawnWait() const;
  [[nodiscard]] glm::vec3 GetPosition() const;
  [[nodiscard]] glm::vec3 GetTargetPos() const { return m_vecTargetPos; }
  [[nodiscard]] float GetHeading() const { return m_fAngle; }

 private:
  void SetHeading(float fAngle);

  engine::Random* m_random;
  engine::GameObject* m_objButton;
  engine::GameObject* m_objHelicopter;
  bool m_bEnable = false;
  bool m_bVisible = false;
  glm::vec3 m_vecTargetPos{0.0F};
  glm::vec3 m_vecPrvPos{0.0F};
  glm::vec3 m_vecTargetAngle{0.0F};
  glm::vec3 m_vecPrvAngle{0.0F};
  float m_fAngle = 0.0F;  // the heading shown now, degrees about z
  glm::vec3 m_vecHeading{1.0F, 0.0F, 0.0F};  // its own x axis, kept with it: straight legs need no trigonometry
  float m_TimeStep = 0.0F;
  bool m_bRatateTime = false;
  float m_fLifeTime = 0.0F;
  float m_fSpawnTime = 0.0F;
  float m_fAddSpawnTime = 0.0F;
};

// Spins the rotor picture it sits on about the screen's normal, every frame
// that the helicopter is shown.
class RotorAni : public engine::Behaviour {
 public:
  static constexpr float kDegreesPerSecond = 1000.0F;
  using Behaviour::Behaviour;

  void Update() override;
  // Where it points now, degrees in [-180, 180].
  [[nodiscard]] float GetAngle() const;

 private:
  // The turn of one frame, made again only when the frame time changes.
  glm::quat m_qStep{1.0F, 0.0F, 0.0F, 0.0F};
  float m_fStepTime = 0.0F;
};

}  // namespace game
