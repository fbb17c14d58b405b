#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"

namespace game {

// Spins a wheel (or any part that turns) about one of its own axes, and can
// scroll the texture of a part such as a tyre track.
class WheelAnimation : public engine::Behaviour {
 public:
  static constexpr float DEGREES_PER_SECOND = 1000.0F;

  using Behaviour::Behaviour;

  void Update() override;
  // Scrolls the main texture along UVDirection by vMove (per component). The
  // game does not call it; a renderer reads the offset.
  void MoveTrack(glm::vec2 vMove);
  glm::vec2 GetTextureOffset() const { return m_vTextureOffset; }

  glm::vec2 UVDirection{1.0F, 0.0F};
  float m_fSpeed = 1.0F;
  int m_nType = 0;  // the axis: 0 local x, 1 local y, 2 local z; any other stands still

 private:
  glm::vec2 m_vTextureOffset{0.0F};
  // The turn of one frame, kept while the frame time and speed stay the
  // same: every wheel of every car turns each frame, and the sine and cosine
  // of the step would otherwise be most of a frame's work.
  float m_fStepDegrees = 0.0F;
  int m_nStepType = -1;
  glm::quat m_qStep{1.0F, 0.0F, 0.0F, 0.0F};
};

}  // namespace game
