/*
 * Builds view and projection matrices from the object's pose and the lens settings, and places
 * world points on screen with both. Nothing is cached, so a moved camera shows in the next call.
 */
#include "engine/scene/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene.h"

namespace engine {

void Camera::SetClipPlanes(float fNear, float fFar) {
  m_fNear = std::max(fNear, 0.001F);
  // Needs the clamped near: planes of 0 and 0 become 0.001 and 0.002.
  m_fFar = std::max(fFar, m_fNear * 2.0F);
}

glm::mat4 Camera::ViewMatrix() const {
  const glm::mat4 world = GetGameObject().WorldMatrix();
  const glm::vec3 eye(world[3]);
  // Normalising drops the object's scale from the axes.
  const glm::vec3 forward = glm::normalize(glm::vec3(world[2]));
  const glm::vec3 up = glm::normalize(glm::vec3(world[1]));
  return glm::lookAtLH(eye, eye + forward, up);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(m_fFieldOfView), std::max(aspect, 0.01F), m_fNear, m_fFar);
}

std::optional<glm::vec2> Camera::WorldToViewport(glm::vec3 world, glm::vec2 viewport) const {
  if (viewport.x <= 0.0F || viewport.y <= 0.0F) return std::nullopt;
  const glm::vec4 clip = ProjectionMatrix(viewport.x / viewport.y) * ViewMatrix() * glm::vec4(world, 1.0F);
  // Here w is the distance along the view direction; this check also keeps the division from zero.
  if (clip.w <= m_fNear) return std::nullopt;
  const glm::vec2 ndc = glm::vec2(clip) / clip.w;
  // Flips y: on 800 by 600, ndc (0, 1) lands at (400, 0).
  return glm::vec2((ndc.x * 0.5F + 0.5F) * viewport.x, (0.5F - ndc.y * 0.5F) * viewport.y);
}

const Camera* FindActiveCamera(const Scene& scene) {
  const Camera* found = nullptr;
  scene.ForEach<Camera>([&found](Camera& camera) {
    if (!camera.IsActiveAndEnabled()) return;
    if (found == nullptr || camera.GetDepth() > found->GetDepth()) found = &camera;
  });
  return found;
}

}  // namespace engine
