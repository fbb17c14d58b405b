#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace game {

// Spins a wheel (or any part that turns) about one of its own axes.
class WheelAnimation : public engine::Behaviour {
 public:
  static constexpr float DEGREES_PER_SECOND = 1000.0F;

  // nType: the axis, 0 local x, 1 local y, 2 local z; any other stands still.
  WheelAnimation(engine::GameObject& owner, int nType = 0, float fSpeed = 1.0F)
      : Behaviour(owner), m_fSpeed(fSpeed), m_nType(nType) {}

  void Update() override;

 private:
  float m_fSpeed;
  int m_nType;

  // The turn of one frame, kept while the frame time and speed stay the
  // same: every wheel of every car turns each frame, and the sine and cosine
  // of the step would otherwise be most of a frame's work.
  float m_fStepDegrees = 0.0F;
  int m_nStepType = -1;
  glm::quat m_qStep{1.0F, 0.0F, 0.0F, 0.0F};
  static constexpr int kTurnsPerNormalise = 64;
  int m_nTurnsSinceNormalise = 0;
};

}  // namespace game
