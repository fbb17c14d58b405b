#pragma once

#include <glm/glm.hpp>
#include <optional>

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
  // Of the cameras that could show, the one of the highest depth does; a
  // view over the board (0) gives way to a race view laid over it.
  int GetDepth() const { return m_nDepth; }
  void SetDepth(int nDepth) { m_nDepth = nDepth; }
  // Whether nothing that moves passes behind the scenery as this camera
  // sees it, so the renderer may paint the scenery once behind everything;
  // a camera down among the trees clears it and has the scenery sorted with
  // the cars.
  bool IsSceneryBehind() const { return m_bSceneryBehind; }
  void SetSceneryBehind(bool bBehind) { m_bSceneryBehind = bBehind; }

  // World to camera space, from the object's world pose.
  glm::mat4 ViewMatrix() const;
  // Vertical field of view over a screen of `aspect` (width / height).
  glm::mat4 ProjectionMatrix(float aspect) const;
  // Where a world point shows on a view of `viewport` pixels (origin top
  // left, y down), as the renderer draws it; none behind the camera.
  std::optional<glm::vec2> WorldToViewport(glm::vec3 world, glm::vec2 viewport) const;

 private:
  float m_fFieldOfView = 60.0F;
  float m_fNear = 0.3F;
  float m_fFar = 1000.0F;
  int m_nDepth = 0;
  bool m_bSceneryBehind = true;
};

// The camera the 3D view is seen through: of the enabled cameras on active
// objects, the first of the highest depth in creation order; null when there
// is none.
const Camera* FindActiveCamera(const Scene& scene);

}  // namespace engine
