/*
 * Takes a snapshot of the active widgets for one frame, each with its world rectangle, clip and
 * depth, sorted bottom first. Hit tests walk that snapshot from its end, so the widget drawn last
 * answers first. The items hold plain pointers, so a list must not outlive the widgets it was
 * built from.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_list.h"

namespace engine {
namespace {

// Rectangles that do not meet give a min above the max, which Contains never accepts, so such a
// clip shows nothing.
Rect Intersect(const Rect& a, const Rect& b) { return Rect{glm::max(a.min, b.min), glm::min(a.max, b.max)}; }

// What the scroll lists enclosing `object` leave visible of it.
std::optional<Rect> ClipOf(const GameObject& object) {
  std::optional<Rect> clip;
  for (const GameObject* up = object.GetParent(); up != nullptr; up = up->GetParent()) {
    const auto* list = up->GetComponent<ScrollList>();
    if (list == nullptr) continue;
    const Rect window = list->WorldRect();
    // Nested lists narrow each other: x from 0 to 100 within x from 50 to 200 leaves 50 to 100.
    clip = clip ? Intersect(*clip, window) : window;
  }
  return clip;
}

}  // namespace

DrawList DrawList::Build(const Scene& scene) {
  DrawList list;
  std::uint64_t order = 0;
  scene.ForEach<Widget>([&](Widget& widget) {
    ++order;
    if (!widget.IsActiveAndEnabled() || widget.GetGameObject().IsDestroyPending()) return;
    list.m_items.push_back(DrawItem{&widget, widget.WorldRect(), ClipOf(widget.GetGameObject()), widget.GetDepth(), order});
  });
  // Stable, so widgets of equal depth stay in ForEach order, the later one on top.
  std::stable_sort(list.m_items.begin(), list.m_items.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
  return list;
}

Button* DrawList::TopButtonAt(glm::vec2 point) const { return TopAt<Button>(point); }

}  // namespace engine
