#include "engine/ui/touch_input.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"
#include "engine/ui/ui_camera.h"

namespace engine {
namespace {

const UICamera* FindUICamera(const Scene& scene) {
  const UICamera* found = nullptr;
  scene.ForEach<UICamera>([&found](UICamera& camera) {
    if (found == nullptr && camera.IsActiveAndEnabled()) found = &camera;
  });
  return found;
}

// A point outside any enclosing scroll list is clipped away.
bool InsideClipping(const GameObject& object, glm::vec2 point) {
  for (const GameObject* up = object.GetParent(); up != nullptr; up = up->GetParent()) {
    if (const auto* list = up->GetComponent<ScrollList>(); list != nullptr && !list->WorldRect().Contains(point)) {
      return false;
    }
  }
  return true;
}

void SendDrop(GameObject& target, GameObject& dragged) {
  // Indexing: a handler may add components to its own object. A handler may
  // also destroy either object, and a destroyed object hears no more.
  const auto& components = target.GetComponents();
  for (std::size_t i = 0; i < components.size(); ++i) {
    if (target.IsDestroyPending() || dragged.IsDestroyPending()) return;
    auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
    if (behaviour != nullptr && behaviour->IsActiveAndEnabled()) behaviour->OnDrop(dragged);
  }
}

}  // namespace

Button* TouchInput::HitTest(const Scene& scene, glm::vec2 pixel) {
  const UICamera* camera = FindUICamera(scene);
  if (camera == nullptr) return nullptr;
  const glm::vec2 point(camera->ScreenToWorld(pixel));
  Button* top = nullptr;
  scene.ForEach<Button>([&](Button& button) {
    if (!button.IsActiveAndEnabled() || button.GetGameObject().IsDestroyPending()) return;
    if (!button.WorldRect().Contains(point)) return;
    if (!InsideClipping(button.GetGameObject(), point)) return;
    // Later buttons of equal depth are drawn over earlier ones.
    if (top == nullptr || button.GetDepth() >= top->GetDepth()) top = &button;
  });
  return top;
}

void TouchInput::MoveTo(Scene& scene, glm::vec2 pixel) {
  static_cast<void>(scene);
  m_pointer = pixel;
}

void TouchInput::Press(Scene& scene, glm::vec2 pixel) {
  m_pointer = pixel;
  m_bHeld = true;
  Button* button = HitTest(scene, pixel);
  m_pressed = button == nullptr ? nullptr : &button->GetGameObject();
  if (button != nullptr) button->Press();
}

void TouchInput::Release(Scene& scene) {
  if (!m_bHeld) return;
  m_bHeld = false;
  GameObject* pressed = m_pressed;
  m_pressed = nullptr;
  if (pressed == nullptr) return;
  auto* button = pressed->GetComponent<Button>();
  // A disabled button sends nothing: no release, no drop, from it or onto it.
  if (button == nullptr || !button->IsButtonEnabled()) return;
  button->Release();
  Button* target = HitTest(scene, m_pointer);
  if (target != nullptr && target->IsButtonEnabled()) SendDrop(target->GetGameObject(), *pressed);
}

void TouchInput::Forget(const GameObject& object) {
  if (m_pressed == &object) m_pressed = nullptr;
}

}  // namespace engine
