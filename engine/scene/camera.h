#pragma once

#include "engine/scene/component.h"

namespace engine {

// A perspective camera looking at the 3D track; the renderer reads it.
class Camera : public Component {
 public:
  using Component::Component;

  float GetFieldOfView() const { return m_fFieldOfView; }
  void SetFieldOfView(float fDegrees) { m_fFieldOfView = fDegrees; }

 private:
  float m_fFieldOfView = 60.0F;
};

}  // namespace engine
