#pragma once

#include <algorithm>
#include <cmath>

#include "engine/ui/widget.h"

namespace engine {

// A bar showing a value from 0 to 1 (experience, speed, a timer).
class ValueBar : public Widget {
 public:
  using Widget::Widget;

  float GetValue() const { return m_fValue; }
  // Not-a-number (a 0 / 0 upstream) shows as empty rather than reaching the renderer.
  void SetValue(float fValue) { m_fValue = std::isnan(fValue) ? 0.0F : std::clamp(fValue, 0.0F, 1.0F); }

 private:
  float m_fValue = 0.0F;
};

}  // namespace engine
