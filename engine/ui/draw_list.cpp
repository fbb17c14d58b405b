/*
 * Flattens the widgets of a scene into one list, bottom first. Build visits them, skips the
 * inactive or dying ones, records each one's rectangle, clip and roll, then sorts by depth.
 * TopButtonAt leaves the search to TopAt, which walks that list backwards.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"

namespace engine {
namespace {

// Rectangles that do not overlap give a min above the max on some axis, so the result can be
// inverted.
Rect Intersect(const Rect& a, const Rect& b) { return Rect{glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

// What the scroll lists enclosing `object` leave visible of it.
std::optional<Rect> ClipOf(const GameObject& object) {
  std::optional<Rect> clip;
  for (const GameObject* up = object.GetParent(); up != nullptr; up = up->GetParent()) {
    const auto* list = up->GetComponent<ScrollList>();
    if (list == nullptr) continue;
    const Rect window = list->WorldRect();
    clip = clip ? Intersect(*clip, window) : window;
  }
  return clip;
}

// How far the object and its ancestors turn it on the screen; nothing is
// composed for the many widgets that nothing turns.
float RollOf(const GameObject& object) {
  constexpr glm::quat kUpright{1.0F, 0.0F, 0.0F, 0.0F};
  glm::quat rotation = kUpright;
  bool turned = false;
  for (const GameObject* up = &object; up != nullptr; up = up->GetParent()) {
    const glm::quat& local = up->GetTransform().localRotation;
    if (local == kUpright) continue;
    // Each ancestor's turn goes on the left, so it is applied after the turns below it.
    rotation = local * rotation;
    turned = true;
  }
  return turned ? glm::degrees(glm::roll(rotation)) : 0.0F;
}

}  // namespace

DrawList DrawList::Build(const Scene& scene) {
  DrawList list;
  std::uint64_t order = 0;
  scene.ForEach<Widget>([&](Widget& widget) {
    ++order;
    if (!widget.IsActiveAndEnabled() || widget.GetGameObject().IsDestroyPending()) return;
    const GameObject& object = widget.GetGameObject();
    list.m_items.push_back(DrawItem{&widget, widget.WorldRect(), ClipOf(object), widget.GetDepth(), order, RollOf(object)});
  });
  // Stable, so widgets of equal depth keep the order they were visited in and the later one lies
  // on top.
  std::stable_sort(list.m_items.begin(), list.m_items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
  return list;
}

Button* DrawList::TopButtonAt(glm::vec2 point) const { return TopAt<Button>(point); }

}  // namespace engine
