#pragma once

#include <functional>

#include "engine/ui/widget.h"

namespace engine {

// A touchable area. It takes the press when it is the topmost button under the
// pointer and gets the release of that press; a disabled button still blocks
// touches below it but sends nothing: no press, no release, and no drop from
// it or onto it.
class Button : public Widget {
 public:
  using Handler = std::function<void()>;
  using Widget::Widget;

  bool IsButtonEnabled() const { return m_bButtonEnabled; }
  void SetButtonEnabled(bool bEnabled) { m_bButtonEnabled = bEnabled; }
  void SetOnPress(Handler handler) { m_onPress = std::move(handler); }
  void SetOnRelease(Handler handler) { m_onRelease = std::move(handler); }

  void Press() const {
    if (m_bButtonEnabled && m_onPress) m_onPress();
  }
  void Release() const {
    if (m_bButtonEnabled && m_onRelease) m_onRelease();
  }

 private:
  bool m_bButtonEnabled = true;
  Handler m_onPress;
  Handler m_onRelease;
};

}  // namespace engine
