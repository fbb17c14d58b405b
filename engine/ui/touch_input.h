#pragma once

#include <glm/glm.hpp>

namespace engine {

class Button;
class GameObject;
class Scene;

// One touch, as the interface delivers it: the press goes to the topmost
// button under the pointer, the release to that same button, and then the
// drop to whatever button lies under the pointer at release.
class TouchInput {
 public:
  glm::vec2 GetPointer() const { return m_pointer; }
  bool IsHeld() const { return m_bHeld; }
  GameObject* GetPressed() const { return m_pressed; }

  void MoveTo(Scene& scene, glm::vec2 pixel);
  void Press(Scene& scene, glm::vec2 pixel);
  void Release(Scene& scene);
  void Forget(const GameObject& object);

  // The topmost button at a screen position, honouring scroll-list clipping.
  static Button* HitTest(const Scene& scene, glm::vec2 pixel);

 private:
  glm::vec2 m_pointer{0.0F};
  bool m_bHeld = false;
  GameObject* m_pressed = nullptr;
};

}  // namespace engine
