/*
 * Builds a matrix that scales a point first, then rotates it, then moves it.
 */
#include "engine/scene/transform.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 Transform::LocalMatrix() const {
  const glm::mat4 translated = glm::translate(glm::mat4(1.0F), localPosition);
  return glm::scale(translated * glm::mat4_cast(localRotation), localScale);
}

}  // namespace engine
