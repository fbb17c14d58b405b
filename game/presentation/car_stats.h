#pragma once

#include <string>

namespace game {

class CarData;

// How a car's speed and cornering show on a bar: the slowest model of the
// table fills a little of it and the fastest all of it, so that models a
// few steps apart differ at a glance; the number beside it gives the rest.
class CarStatScale {
 public:
  explicit CarStatScale(const CarData& cars);

  float SpeedFill(float fSpeed) const { return Fill(fSpeed, m_fSpeedMin, m_fSpeedMax); }
  float CornerFill(float fCorner) const { return Fill(fCorner, m_fCornerMin, m_fCornerMax); }

 private:
  static float Fill(float fValue, float fMin, float fMax);

  float m_fSpeedMin = 0.0F;
  float m_fSpeedMax = 0.0F;
  float m_fCornerMin = 0.0F;
  float m_fCornerMax = 0.0F;
};

// A stat as it reads beside its bar: two decimals.
std::string StatText(float fValue);

}  // namespace game
