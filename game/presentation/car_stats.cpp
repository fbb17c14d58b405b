#include "game/presentation/car_stats.h"

#include <algorithm>
#include <cstdio>

#include "game/data/tables/tables.h"

namespace game {
namespace {

// What the slowest model fills: enough to be seen as a bar, not as nothing.
constexpr float kLeast = 0.15F;

}  // namespace

CarStatScale::CarStatScale(const CarData& cars) {
  bool first = true;
  for (const CarInfo& car : cars.Rows()) {
    m_fSpeedMin = first ? car.fSpeed : std::min(m_fSpeedMin, car.fSpeed);
    m_fSpeedMax = first ? car.fSpeed : std::max(m_fSpeedMax, car.fSpeed);
    m_fCornerMin = first ? car.fCorner : std::min(m_fCornerMin, car.fCorner);
    m_fCornerMax = first ? car.fCorner : std::max(m_fCornerMax, car.fCorner);
    first = false;
  }
}

float CarStatScale::Fill(float fValue, float fMin, float fMax) {
  // One model, or a table of equal cars: every bar is full.
  if (fMax <= fMin) return 1.0F;
  return std::clamp(kLeast + (1.0F - kLeast) * (fValue - fMin) / (fMax - fMin), 0.0F, 1.0F);
}

std::string StatText(float fValue) {
  char text[16];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(fValue));
  return text;
}

}  // namespace game
