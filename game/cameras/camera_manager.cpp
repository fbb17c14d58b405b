// A race camera turning to its car, panning, or riding behind it.

#include "game/cameras/camera_manager.h"

#include <cassert>
#include <glm/gtc/quaternion.hpp>

#include "engine/engine.h"
#include "engine/scene/camera.h"
#include "engine/scene/game_object.h"

namespace game {
namespace {

constexpr glm::vec3 kUp{0.0F, 1.0F, 0.0F};

}  // namespace

CameraManager::CameraManager(engine::GameObject& owner, int nCameraNumber)
    : Behaviour(owner),
      m_nCameraNumber(nCameraNumber),
      m_Camera(owner.GetComponent<engine::Camera>()),
      m_restPose(owner.GetTransform()) {
  assert(m_Camera != nullptr && "a race camera's object carries its camera");
}

// A camera that is off shows nobody anything: it turns again from the frame
// it is switched on, before that frame is drawn, as the controller switches
// cameras before they update.
void CameraManager::Update() {
  if (!m_Camera->IsEnabled()) return;
  engine::Transform& pose = GetGameObject().GetTransform();
  if (const engine::GameObject* car = m_objTargetCar.Get()) {
    const glm::mat4 world = car->WorldMatrix();
    if (m_bFollow) pose.localPosition = glm::vec3(world * glm::vec4(m_vFollowOffset, 1.0F));
    LookAt(glm::vec3(world[3]));
    return;
  }
  if (m_nCameraNumber != 0) return;
  const float step = glm::radians(PAN_DEGREES_PER_SECOND * GetEngine().GetDeltaTime());
  pose.localRotation = glm::normalize(pose.localRotation * glm::angleAxis(step, kUp));
}

void CameraManager::LookAt(glm::vec3 target) {
  engine::Transform& pose = GetGameObject().GetTransform();
  const glm::vec3 towards = target - pose.localPosition;
  // Straight above or below, or on the spot, no heading is defined: the
  // camera keeps the one it has.
  if (glm::length(glm::cross(towards, kUp)) < 1e-4F) return;
  pose.localRotation = glm::quatLookAtLH(glm::normalize(towards), kUp);
}

void CameraManager::FollowTarget(glm::vec3 offset) {
  m_vFollowOffset = offset;
  m_bFollow = true;
}

void CameraManager::StopFollowing() {
  m_bFollow = false;
  GetGameObject().GetTransform() = m_restPose;
}

}  // namespace game
