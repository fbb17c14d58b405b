#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

struct Rect {
  glm::vec2 min{0.0F};
  glm::vec2 max{0.0F};
  bool Contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
  }
  glm::vec2 Centre() const { return 0.5F * (min + max); }
};

// Something drawn on the interface: a size in interface units around a pivot
// (0..1 in each axis, 0.5 = centre), a depth (higher is drawn later, on top),
// a colour and an opacity.
class Widget : public Component {
 public:
  using Component::Component;

  glm::vec2 GetSize() const { return m_vSize; }
  void SetSize(glm::vec2 size) { m_vSize = size; }
  glm::vec2 GetPivot() const { return m_vPivot; }
  void SetPivot(glm::vec2 pivot) { m_vPivot = pivot; }
  int GetDepth() const { return m_nDepth; }
  void SetDepth(int nDepth) { m_nDepth = nDepth; }
  glm::vec3 GetColour() const { return m_colour; }
  void SetColour(glm::vec3 colour) { m_colour = colour; }
  float GetAlpha() const { return m_fAlpha; }
  void SetAlpha(float fAlpha) { m_fAlpha = fAlpha; }

  // The widget's area in interface world units.
  Rect WorldRect() const;

 private:
  glm::vec2 m_vSize{100.0F, 100.0F};
  glm::vec2 m_vPivot{0.5F, 0.5F};
  int m_nDepth = 0;
  glm::vec3 m_colour{1.0F};
  float m_fAlpha = 1.0F;
};

}  // namespace engine
