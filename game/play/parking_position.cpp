/*
 * Turns a slot count and a slot number into a grid position: the three-wide rows are filled first,
 * then the rows of two.
 */
#include "game/play/parking_position.h"

#include "game/data/contents.h"

namespace game {
namespace {

constexpr int kRowStep = 130;

int TopRow(int nCount) {
  if (nCount == 4) return 100;
  if (nCount <= 6) return 160;
  if (nCount <= 8) return 220;
  return 290;
}

}  // namespace

// Slot 8 of 12: two three-wide rows take 6 slots, so rest is 1 and row is 2, giving x 90 and y 290
// - 260 = 30.
bool ParkingPosition::Compute(int nCount, int nNumber) {
  if (nCount < 1 || nCount > Contents::MAX_PARKZONE || nNumber < 1 || nNumber > nCount) return false;
  const int threeWideRows = nCount > 10 ? nCount - 10 : 0;
  const int threeWideSlots = 3 * threeWideRows;
  const int index = nNumber - 1;
  int row = 0;
  if (index < threeWideSlots) {
    row = index / 3;
    m_nPosX = -150 + 150 * (index % 3);
  } else {
    const int rest = index - threeWideSlots;
    row = threeWideRows + rest / 2;
    const bool centredLast = (nCount == 5 || nCount == 7 || nCount == 9) && nNumber == nCount;
    m_nPosX = centredLast ? 0 : (rest % 2 == 0 ? -90 : 90);
  }
  m_nPosY = TopRow(nCount) - kRowStep * row;
  return true;
}

// When Compute refuses the arguments, this returns the value stored before.
int ParkingPosition::GetPositionX(int nCount, int nNumber) {
  Compute(nCount, nNumber);
  return m_nPosX;
}

int ParkingPosition::GetPositionY(int nCount, int nNumber) {
  Compute(nCount, nNumber);
  return m_nPosY;
}

}  // namespace game
