#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

// Local placement of an object relative to its parent.
struct Transform {
  glm::vec3 localPosition{0.0F};
  glm::quat localRotation{1.0F, 0.0F, 0.0F, 0.0F};
  glm::vec3 localScale{1.0F};

  glm::mat4 LocalMatrix() const;
};

}  // namespace engine
