#pragma once

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/ui/widget.h"

namespace engine {

// A picture by name from the interface atlas; the fill amount (0..1) shows a
// part of it from the left, as bars and timers use it.
class Sprite : public Widget {
 public:
  using Widget::Widget;

  const std::string& GetSpriteName() const { return m_strSpriteName; }
  void SetSpriteName(std::string name) { m_strSpriteName = std::move(name); }
  float GetFillAmount() const { return m_fFillAmount; }
  // Not-a-number (a 0 / 0 upstream) shows as empty rather than reaching the renderer.
  void SetFillAmount(float fFill) { m_fFillAmount = std::isnan(fFill) ? 0.0F : std::clamp(fFill, 0.0F, 1.0F); }

 private:
  std::string m_strSpriteName;
  float m_fFillAmount = 1.0F;
};

}  // namespace engine
