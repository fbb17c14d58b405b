#pragma once

#include <glm/vec2.hpp>

namespace game {

// A parking slot's shape, in interface units, for every part that draws on
// the slots: the slot button, the car picture in it, and the depth they are
// drawn at (a slot's own layers go above it).
struct SlotGeometry {
  static constexpr glm::vec2 SIZE{150.0F, 110.0F};
  static constexpr glm::vec2 CAR_SIZE{130.0F, 80.0F};
  static constexpr int DEPTH = 10;
};

// Where slot number nNumber (1-based) of a lot with nCount usable slots sits,
// in the parking lot's local interface units. The last result is kept.
//
// Up to 10 slots form two columns (x -90 and 90), odd numbers on the left;
// the last slot of 5, 7 or 9 is centred. From 11 slots on, the first
// nCount - 10 rows hold three slots (x -150, 0, 150). Rows are 130 apart from
// a top row that depends on the count.
class ParkingPosition {
 public:
  int GetPositionX(int nCount, int nNumber);
  int GetPositionY(int nCount, int nNumber);

 private:
  // False (and nothing stored) for a count or number outside the lot.
  bool Compute(int nCount, int nNumber);

  int m_nPosX = -90;
  int m_nPosY = 100;
};

}  // namespace game
