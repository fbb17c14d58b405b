#pragma once

#include <glm/glm.hpp>

#include "engine/ui/widget.h"

namespace engine {

class GameObject;

// A clipped window over a content object: only the part inside the widget's
// rectangle is drawn and touchable. Scrolling moves the content vertically,
// from its start (0) to where its last widget shows at the window's bottom.
class ScrollList : public Widget {
 public:
  using Widget::Widget;

  // The object whose children scroll (usually carries a Grid).
  GameObject& GetContent();
  float GetScroll() const { return m_fScroll; }
  // Kept between the start and the end of the content.
  void SetScroll(float fScroll);
  float GetMaxScroll();
  void ResetPosition() { SetScroll(0.0F); }

 private:
  float m_fScroll = 0.0F;
};

}  // namespace engine
