#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/ui/widget.h"

namespace engine {

class Button;
class Scene;

// One widget as the interface shows it this frame: where it lies, the part
// of the screen that the scroll lists around it leave visible, and its place
// in the drawing order.
struct DrawItem {
  const Widget* widget = nullptr;
  Rect rect;                // interface world units
  std::optional<Rect> clip;  // none: nothing clips it
  int depth = 0;
  std::uint64_t order = 0;  // creation order of the widget, ties of depth go by it
  float fRoll = 0.0F;        // degrees it is turned about the screen's normal, counter-clockwise

  bool Shows(glm::vec2 point) const { return rect.Contains(point) && (!clip || clip->Contains(point)); }
};

// The interface of one frame, bottom first: what the renderer paints in this
// order is exactly what the hit test searches from the top, so a widget is
// touched where it is seen and nowhere else.
class DrawList {
 public:
  static DrawList Build(const Scene& scene);

  const std::vector<DrawItem>& Items() const { return m_items; }
  // The topmost button shown at `point`, enabled or not (a disabled button
  // still covers what lies below it).
  Button* TopButtonAt(glm::vec2 point) const;
  // The topmost widget of kind T shown at `point`.
  template <class T>
  T* TopAt(glm::vec2 point) const {
    for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
      if (!it->Shows(point)) continue;
      if (auto* found = dynamic_cast<const T*>(it->widget)) return const_cast<T*>(found);
    }
    return nullptr;
  }

 private:
  std::vector<DrawItem> m_items;
};

}  // namespace engine
