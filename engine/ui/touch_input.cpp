#include "engine/ui/touch_input.h"

#include <algorithm>

#include "engine/engine.h"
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

// Walks up from the parent, so with nested lists the innermost one gets the drag.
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
  NoteScroll(scene.GetEngine().GetTime().time);
}

void TouchInput::NoteScroll(double fTime) {
  if (m_nSamples == m_samples.size()) {
    std::rotate(m_samples.begin(), m_samples.begin() + 1, m_samples.end());
    --m_nSamples;
  }
  m_samples[m_nSamples++] = ScrollSample{fTime, m_heldList->GetScroll()};
}

void TouchInput::HoldList(ScrollList& list, GameObject* row, glm::vec2 world, double fTime) {
  m_heldList = &list;
  m_waitingRow = row;
  m_fScrollAtPress = list.GetScroll();
  m_pressWorld = world;
  m_nSamples = 0;
  NoteScroll(fTime);
}

void TouchInput::Press(Scene& scene, glm::vec2 pixel) {
  m_pointer = pixel;
  m_bHeld = true;
  m_pressed = nullptr;
  m_flingList = nullptr;  // a finger down stops a fling
  ClearHeldList();
  glm::vec2 world;
  if (!ScreenToInterface(scene, pixel, world)) return;
  const double now = scene.GetEngine().GetTime().time;
  // The topmost list or button under the finger takes it; what is drawn
  // without taking touches (a row's backdrop, its name) lets it through.
  const DrawList list = DrawList::Build(scene);
  for (auto it = list.Items().rbegin(); it != list.Items().rend(); ++it) {
    if (!it->Shows(world)) continue;
    if (auto* scroll = dynamic_cast<ScrollList*>(const_cast<Widget*>(it->widget))) {
      HoldList(*scroll, nullptr, world, now);
      return;
    }
    auto* button = dynamic_cast<Button*>(const_cast<Widget*>(it->widget));
    if (button == nullptr) continue;
    if (ScrollList* enclosing = EnclosingList(button->GetGameObject())) {
      HoldList(*enclosing, &button->GetGameObject(), world, now);
      return;
    }
    m_pressed = &button->GetGameObject();
    button->Press();
    return;
  }
}

void TouchInput::Release(Scene& scene) {
  if (!m_bHeld) return;
  m_bHeld = false;
  if (m_heldList != nullptr) {
    GameObject* row = m_waitingRow;
    if (m_bScrolling) {
      NoteScroll(scene.GetEngine().GetTime().time);  // where the finger was when it lifted
      StartFling();
    }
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
  // Tested after the release handler has run, so a panel it opened or closed already counts. The
  // target can be the released button itself.
  Button* target = HitTest(scene, m_pointer);
  if (target != nullptr && target->IsButtonEnabled()) SendDrop(target->GetGameObject(), button.GetGameObject());
}

void TouchInput::Wheel(Scene& scene, glm::vec2 pixel, float fNotches) {
  glm::vec2 point;
  if (!ScreenToInterface(scene, pixel, point)) return;
  if (auto* list = DrawList::Build(scene).TopAt<ScrollList>(point)) {
    m_flingList = nullptr;
    list->SetScroll(list->GetScroll() - fNotches * kWheelStep);
  }
}

// The speed of the drag's last moves goes on: measured from the newest move
// at least kFlingSpan before the last, so a finger that stopped before it
// lifted flings nothing, and one that lifts a frame after its last move
// still flings.
void TouchInput::StartFling() {
  if (m_nSamples < 2) return;
  const ScrollSample& last = m_samples[m_nSamples - 1];
  const ScrollSample* from = &m_samples[0];
  for (std::size_t i = 0; i + 1 < m_nSamples; ++i) {
    if (last.fTime - m_samples[i].fTime >= kFlingSpan) from = &m_samples[i];
  }
  const double span = last.fTime - from->fTime;
  if (span <= 0.0) return;
  const auto speed = static_cast<float>(static_cast<double>(last.fScroll - from->fScroll) / span);
  if (glm::abs(speed) < kFlingStop) return;
  m_flingList = m_heldList;
  m_fFlingSpeed = glm::clamp(speed, -kFlingFastest, kFlingFastest);
}

void TouchInput::Update(float fDeltaTime) {
  if (m_flingList == nullptr) return;
  const float before = m_flingList->GetScroll();
  m_flingList->SetScroll(before + m_fFlingSpeed * fDeltaTime);
  m_fFlingSpeed *= glm::exp(-kFlingFriction * fDeltaTime);
  // Stopped by friction, or by an end of the list.
  if (glm::abs(m_fFlingSpeed) < kFlingStop || m_flingList->GetScroll() == before) m_flingList = nullptr;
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
  if (m_flingList != nullptr && &m_flingList->GetGameObject() == &object) m_flingList = nullptr;
}

}  // namespace engine
