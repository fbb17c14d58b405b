#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

class Scene;

// A perspective camera looking at the 3D track; the renderer reads it. It
// looks along its object's local +z with +y up and +x to the right (a
// left-handed view, as the course is laid out).
class Camera : public Component {
 public:
  using Component::Component;

  float GetFieldOfView() const { return m_fFieldOfView; }
  void SetFieldOfView(float fDegrees) { m_fFieldOfView = fDegrees; }
  float GetNear() const { return m_fNear; }
  float GetFar() const { return m_fFar; }
  // Kept apart and in front of the camera: 0 < near < far.
  void SetClipPlanes(float fNear, float fFar);

  // World to camera space, from the object's world pose.
  glm::mat4 ViewMatrix() const;
  // Vertical field of view over a screen of `aspect` (width / height).
  glm::mat4 ProjectionMatrix(float aspect) const;

 private:
  float m_fFieldOfView = 60.0F;
  float m_fNear = 0.3F;
  float m_fFar = 1000.0F;
};

// The camera the 3D view is seen through: the first enabled camera on an
// active object, in creation order; null when there is none.
const Camera* FindActiveCamera(const Scene& scene);

}  // namespace engine
