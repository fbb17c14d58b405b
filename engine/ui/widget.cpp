/*
 * Works out a widget's rectangle from its object's world position and scale, without regard to
 * rotation.
 */
#include "engine/ui/widget.h"

#include "engine/scene/game_object.h"

namespace engine {

Rect Widget::WorldRect() const {
  const GameObject& object = GetGameObject();
  const glm::vec2 origin(object.GetWorldPosition());
  const glm::vec2 size = m_vSize * glm::vec2(object.GetWorldScale());
  // At x 200, width 100 and pivot 0.5 span 150 to 250.
  const glm::vec2 min = origin - size * m_vPivot;
  return Rect{min, min + size};
}

}  // namespace engine
