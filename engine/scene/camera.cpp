#include "engine/scene/camera.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/scene/scene.h"

namespace engine {

void Camera::SetClipPlanes(float fNear, float fFar) {
  m_fNear = std::max(fNear, 0.001F);
  m_fFar = std::max(fFar, m_fNear * 2.0F);
}

glm::mat4 Camera::ViewMatrix() const {
  const glm::mat4 world = GetGameObject().WorldMatrix();
  const glm::vec3 eye(world[3]);
  const glm::vec3 forward = glm::normalize(glm::vec3(world[2]));
  const glm::vec3 up = glm::normalize(glm::vec3(world[1]));
  return glm::lookAtLH(eye, eye + forward, up);
}

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
  return glm::perspectiveLH_NO(glm::radians(m_fFieldOfView), std::max(aspect, 0.01F), m_fNear, m_fFar);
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
