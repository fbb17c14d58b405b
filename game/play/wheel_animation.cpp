#include "game/play/wheel_animation.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/scene/game_object.h"

namespace game {

void WheelAnimation::Update() {
  if (m_nType < 0 || m_nType > 2) return;
  const float degrees = GetEngine().GetDeltaTime() * DEGREES_PER_SECOND * m_fSpeed;
  if (degrees != m_fStepDegrees || m_nType != m_nStepType) {
    glm::vec3 axis{0.0F};
    axis[m_nType] = 1.0F;
    m_qStep = glm::angleAxis(glm::radians(degrees), axis);
    m_fStepDegrees = degrees;
    m_nStepType = m_nType;
  }
  engine::Transform& transform = GetGameObject().GetTransform();
  // Renormalised: a wheel turns every frame for as long as the scene runs.
  transform.localRotation = glm::normalize(transform.localRotation * m_qStep);
}

}  // namespace game
