#include "engine/ui/touch_input.h"

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/draw_list.h"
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

ScrollList* EnclosingList(const GameObject& object) {
  for (GameObject* up = object.GetParent(); up != nullptr; up = up->GetParent()) {
    if (auto* list = up->GetComponent<ScrollList>()) return list;
  }
  return nullptr;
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

bool ScreenToInterface(const Scene& scene, glm::vec2 pixel, glm::vec2& world) {
  const UICamera* camera = FindUICamera(scene);
  if (camera == nullptr) return false;
  world = glm::vec2(camera->ScreenToWorld(pixel));
  return true;
}

Button* TouchInput::HitTest(const Scene& scene, glm::vec2 pixel) {
  glm::vec2 point;
  if (!ScreenToInterface(scene, pixel, point)) return nullptr;
  return DrawList::Build(scene).TopButtonAt(point);
}

void TouchInput::MoveTo(Scene& scene, glm::vec2 pixel) {
  m_pointer = pixel;
  if (m_heldList == nullptr) return;
  glm::vec2 world;
  if (!ScreenToInterface(scene, pixel, world)) return;
  const float dragged = world.y - m_pressWorld.y;
  if (!m_bScrolling && glm::abs(dragged) <= kScrollSlop) return;
  m_bScrolling = true;
  m_waitingRow = nullptr;
  m_heldList->SetScroll(m_fScrollAtPress + dragged);
}

void TouchInput::Press(Scene& scene, glm::vec2 pixel) {
  m_pointer = pixel;
  m_bHeld = true;
  m_pressed = nullptr;
  ClearHeldList();
  glm::vec2 world;
  if (!ScreenToInterface(scene, pixel, world)) return;
  Button* button = DrawList::Build(scene).TopButtonAt(world);
  if (button == nullptr) return;
  if (ScrollList* list = EnclosingList(button->GetGameObject())) {
    m_heldList = list;
    m_waitingRow = &button->GetGameObject();
    m_fScrollAtPress = list->GetScroll();
    m_pressWorld = world;
    return;
  }
  m_pressed = &button->GetGameObject();
  button->Press();
}

void TouchInput::Release(Scene& scene) {
  if (!m_bHeld) return;
  m_bHeld = false;
  if (m_heldList != nullptr) {
    GameObject* row = m_waitingRow;
    ClearHeldList();
    auto* button = row == nullptr ? nullptr : row->GetComponent<Button>();
    if (button == nullptr) return;
    // A tap on a row: the press it waited for, then the rest of the touch.
    m_pressed = row;
    button->Press();
    if (row->IsDestroyPending()) {
      m_pressed = nullptr;
      return;
    }
  }
  GameObject* pressed = m_pressed;
  m_pressed = nullptr;
  if (pressed == nullptr) return;
  if (auto* button = pressed->GetComponent<Button>()) Deliver(scene, *button);
}

void TouchInput::Deliver(Scene& scene, Button& button) {
  // A disabled button sends nothing: no release, no drop, from it or onto it.
  if (!button.IsButtonEnabled()) return;
  button.Release();
  Button* target = HitTest(scene, m_pointer);
  if (target != nullptr && target->IsButtonEnabled()) SendDrop(target->GetGameObject(), button.GetGameObject());
}

void TouchInput::Wheel(Scene& scene, glm::vec2 pixel, float fNotches) {
  glm::vec2 point;
  if (!ScreenToInterface(scene, pixel, point)) return;
  if (auto* list = DrawList::Build(scene).TopAt<ScrollList>(point)) {
    list->SetScroll(list->GetScroll() + fNotches * kWheelStep);
  }
}

void TouchInput::ClearHeldList() {
  m_heldList = nullptr;
  m_waitingRow = nullptr;
  m_bScrolling = false;
}

void TouchInput::Forget(const GameObject& object) {
  if (m_pressed == &object) m_pressed = nullptr;
  if (m_waitingRow == &object) m_waitingRow = nullptr;
  if (m_heldList != nullptr && &m_heldList->GetGameObject() == &object) ClearHeldList();
}

}  // namespace engine
