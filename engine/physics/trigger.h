#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// An axis-aligned box that reports bodies entering it ("Cube_Goal").
class TriggerVolume : public Component {
 public:
  using Component::Component;
  glm::vec3 size{1.0F};  // local size, scaled by the object's world scale
};

// A moving body that trigger volumes notice. The engine remembers where it was
// at the end of the last check, so a fast body cannot jump over a thin volume.
class TriggerBody : public Component {
 public:
  using Component::Component;
  glm::vec3 size{1.0F};

 private:
  friend class TriggerSystem;
  bool m_bHasPrevious = false;
  glm::vec3 m_previous{0.0F};
};

}  // namespace engine
