#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"
#include "engine/scene/transform.h"
#include "game/cameras/race_car_target.h"

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace game {

// One camera of the race views, on its camera's object: while it is on, it
// turns every frame to look at its target car while the car is still on the
// track. Without one, camera 0 slowly pans about its own vertical axis and
// the others stand still. The back-view camera also rides behind its car.
//
// The race view's object stands at the world's origin, unturned, so a
// camera's local pose is its pose in the world.
class CameraManager : public engine::Behaviour {
 public:
  static constexpr float PAN_DEGREES_PER_SECOND = 5.0F;

  // The camera's object carries its engine camera and has been placed: that
  // pose is where the camera rests.
  CameraManager(engine::GameObject& owner, int nCameraNumber);

  void Update() override;

  void SetTarget(const RaceCarTarget& objTarget) { m_objTargetCar = objTarget; }
  const RaceCarTarget& GetTarget() const { return m_objTargetCar; }
  int GetCameraNumber() const { return m_nCameraNumber; }
  engine::Camera& GetCamera() const { return *m_Camera; }

  // Rides with the target from now on, at `offset` in the car's own frame.
  void FollowTarget(glm::vec3 offset);
  // Off the car and back where the camera rests.
  void StopFollowing();

 private:
  void LookAt(glm::vec3 target);

  int m_nCameraNumber;
  engine::Camera* m_Camera;
  engine::Transform m_restPose;
  RaceCarTarget m_objTargetCar;
  bool m_bFollow = false;
  glm::vec3 m_vFollowOffset{0.0F};
};

}  // namespace game
