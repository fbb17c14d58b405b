#pragma once

#include <glm/glm.hpp>

#include "engine/ui/widget.h"

namespace engine {

class GameObject;

// A clipped window over a content object: only the part inside the widget's
// rectangle is drawn and touchable. Scrolling moves the content vertically.
class ScrollList : public Widget {
 public:
  using Widget::Widget;

  // The object whose children scroll (usually carries a Grid).
  GameObject& GetContent();
  float GetScroll() const { return m_fScroll; }
  void SetScroll(float fScroll);
  void ResetPosition() { SetScroll(0.0F); }

 private:
  float m_fScroll = 0.0F;
};

}  // namespace engine
