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
  transform.localRotation = transform.localRotation * m_qStep;
  // A wheel turns every frame for as long as the scene runs, so rounding
  // would slowly stretch its rotation; a product of unit quaternions drifts
  // by about one float step a turn, and a renormalisation now and then (the
  // square root is most of a turn's cost) keeps it a rotation.
  if (++m_nTurnsSinceNormalise >= kTurnsPerNormalise) {
    m_nTurnsSinceNormalise = 0;
    transform.localRotation = glm::normalize(transform.localRotation);
  }
}

}  // namespace game
