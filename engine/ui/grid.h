#pragma once

#include <glm/glm.hpp>

#include "engine/scene/component.h"

namespace engine {

// Lays the active children of its object out in cells, row by row from the
// top left, `maxPerLine` to a row (0 = one row).
class Grid : public Component {
 public:
  using Component::Component;

  glm::vec2 cellSize{100.0F, 100.0F};
  int maxPerLine = 1;

  void Reposition();
};

}  // namespace engine
