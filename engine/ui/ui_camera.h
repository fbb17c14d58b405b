#pragma once

#include <glm/glm.hpp>

#include "engine/device/device.h"
#include "engine/scene/component.h"

namespace engine {

// Maps screen pixels (origin top left, y down) to interface world units
// (origin at the screen centre, y up). The interface is laid out for a width
// of 720 units; taller screens see more height.
class UICamera : public Component {
 public:
  static constexpr float kDesignWidth = 720.0F;
  using Component::Component;

  glm::vec3 ScreenToWorld(glm::vec2 pixel) const;
  glm::vec2 WorldToScreen(glm::vec3 world) const;
  // Half the visible interface height in units.
  float HalfHeight() const;

 private:
  ScreenSize Screen() const;
  float UnitsPerPixel() const;
};

}  // namespace engine
